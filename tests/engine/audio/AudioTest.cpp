/*
 * Checks what the audio module records and how long a source counts as playing, first without a
 * device and then with one opened. Sources take their clips by name from a shared cache, and their
 * Play and Stop calls leave events in the module that the tests count. Playback follows the
 * engine's clock, so the tests step the world instead of waiting. Music is the exception: it is
 * made on another thread, which takes real time, and the module needs a frame after that to start
 * it.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "engine/audio/AudioModule.h"
#include "engine/audio/AudioSource.h"
#include "support/TestWorld.h"

namespace {

using namespace engine;
using testing_support::WorldTest;

// Returns a source that is set up but not yet playing. The pointer is good only while its game
// object lives.
AudioSource* MakeSource(const std::string& object, const std::string& clip, bool loop = false) {
  auto* s = GameObject::Create(object)->AddComponent<AudioSource>();
  s->clip = AudioClip::Get(clip);
  s->loop = loop;
  return s;
}

// The events in order are Coin play, Coin play, Music play, Music stop: four in all, with the stop
// at index 3. Plays are recorded although no device is open.
TEST_F(WorldTest, NullDeviceRecordsPlaysAndStops) {
  auto& audio = world.engine().GetModule<AudioModule>();
  EXPECT_FALSE(audio.deviceOpen());
  auto* coin = MakeSource("Coin", "Coin");
  coin->volume = 0.5f;
  coin->Play();
  world.Step();
  coin->Play();
  auto* music = MakeSource("Music", "Music", true);
  music->Play();
  music->Stop();
  music->Stop();  // not playing: nothing more recorded
  ASSERT_EQ(audio.events().size(), 4u);
  EXPECT_EQ(audio.PlayCount("Coin"), 2);
  EXPECT_EQ(audio.PlayCount("Music"), 1);
  const AudioEvent& first = audio.events()[0];
  EXPECT_EQ(first.object, "Coin");
  EXPECT_EQ(first.volume, 0.5f);
  EXPECT_EQ(audio.events()[3].kind, AudioEvent::Kind::Stop);
  EXPECT_EQ(audio.events()[3].clip, "Music");
}

TEST_F(WorldTest, EffectEndsAfterItsLengthWhileALoopGoesOn) {
  auto* coin = MakeSource("Coin", "Coin");
  auto* music = MakeSource("Music", "Music", true);
  // The steps below rest on these lengths: the effect must end while the music is still in its
  // first round.
  ASSERT_GT(coin->clip->length(), 0.05f);
  ASSERT_GT(music->clip->length(), coin->clip->length());
  coin->Play();
  music->Play();
  EXPECT_TRUE(coin->isPlaying());
  world.StepSeconds(coin->clip->length() + 0.1);
  EXPECT_FALSE(coin->isPlaying());
  // With the time already stepped this is more than one and a half lengths, so the loop has
  // wrapped, and time() must still lie inside the clip.
  world.StepSeconds(music->clip->length() * 1.5);
  EXPECT_TRUE(music->isPlaying());
  EXPECT_LT(music->time(), music->clip->length());
  // A deactivated source falls silent.
  music->gameObject().SetActive(false);
  EXPECT_FALSE(music->isPlaying());
}

TEST_F(WorldTest, ClipsAreSynthesisedOncePerNameAndAudible) {
  // Both calls must give the same clip object, not just equal samples.
  auto a = AudioClip::Get("Buy");
  EXPECT_EQ(AudioClip::Get("Buy"), a);
  for (const char* name : {"Buy", "Sell", "Music", "Lock", "Run", "SomethingElse"}) {
    auto clip = AudioClip::Get(name);
    int peak = 0;
    for (int16_t s : clip->Samples()) peak = std::max(peak, std::abs(int(s)));
    // Samples are 16 bit with a peak of at most 32768, so 3000 is roughly a tenth of full scale.
    // The last name shows that an arbitrary one gives a sound too.
    EXPECT_GT(peak, 3000) << name;
  }
  EXPECT_NE(AudioClip::Get("Buy")->Samples(), AudioClip::Get("Sell")->Samples());
}

TEST_F(WorldTest, SourceWithoutClipPlaysNothing) {
  auto* s = GameObject::Create("Empty")->AddComponent<AudioSource>();
  s->Play();
  EXPECT_FALSE(s->isPlaying());
}

TEST(AudioDevice, OpensSdlMixerOrTheDummyDriver) {
  testing_support::TestWorld world;
  auto& audio = world.engine().GetModule<AudioModule>();
  ASSERT_TRUE(audio.OpenDevice());
  // Which driver opens depends on the machine, so only its having a name is checked.
  EXPECT_FALSE(audio.driver().empty());
  auto* s = MakeSource("Click", "Click");
  s->Play();
  world.Step();
  EXPECT_EQ(audio.PlayCount("Click"), 1);
  audio.CloseDevice();
  EXPECT_FALSE(audio.deviceOpen());
}

// The music is made on a worker: a play asked for before it is ready is counted at once and
// reaches the device when it is; one stopped meanwhile never does.
TEST(AudioDevice, MusicPlayedBeforeItIsMadeStartsOnceReady) {
  testing_support::TestWorld world;
  auto& audio = world.engine().GetModule<AudioModule>();
  ASSERT_TRUE(audio.OpenDevice());
  for (bool stopFirst : {true, false}) {
    SCOPED_TRACE(stopFirst ? "stopped before ready" : "left playing");
    // Without this the second round would find the music of the first already made and would not
    // test the wait. The events are cleared so that each round counts from zero.
    AudioClip::ClearCache();
    audio.ClearEvents();
    auto* s = MakeSource("Music", "Music", true);
    s->Play();
    EXPECT_EQ(audio.PlayCount("Music"), 1);
    if (stopFirst) s->Stop();
    while (!s->clip->ready()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    // The frame after the clip is ready is the one in which a play still wanted reaches the
    // device.
    world.Step();
    // The chunk is there only if the clip went to the device, so it stays null in the round that
    // stopped early.
    EXPECT_EQ(s->clip->chunk != nullptr, !stopFirst);
    EXPECT_EQ(s->isPlaying(), !stopFirst);
    EXPECT_GT(s->clip->length(), 5.f);
    Destroy(&s->gameObject());
    world.Step();
  }
  audio.CloseDevice();
}

}  // namespace
