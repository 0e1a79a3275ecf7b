// Sound layer: switches, their saved values, music volume, registration and vibration.
#include <gtest/gtest.h>

#include "engine/Engine.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioModule.h"
#include "engine/audio/AudioSource.h"
#include "engine/io/PlayerPrefs.h"
#include "engine/services/Haptics.h"
#include "game/common/sound/BtnOnOffSound.h"
#include "game/common/sound/Sound.h"
#include "game/common/sound/SoundButton.h"
#include "game/common/sound/SoundManager.h"
#include "support/TestWorld.h"

using engine::PlayerPrefs;
using Kelmora::BtnOnOffSound;
using Kelmora::Sound;
using Kelmora::SoundManager;

namespace {

// The defaults describe an effect at full volume, so {"Click"} is enough for one.
struct Spec {
  std::string name;
  bool music = false;
  float volume = 1;
};

// Builds sound managers in code and watches them through saved prefs and the audio module's play
// counts. The manager's instance and switches are static, so both SetUp and TearDown reset them.
class SoundTest : public testing_support::WorldTest {
 protected:
  void SetUp() override {
    SoundManager::ResetForTests();
    engine::Haptics::Reset();
  }
  void TearDown() override { SoundManager::ResetForTests(); }

  // The sounds are created inside the builder, as children of the manager, so they are there when
  // it registers its children by name.
  SoundManager* MakeManager(const std::vector<Spec>& sounds) {
    auto* root = engine::Instantiate([&](engine::Transform* parent) {
      auto* go = engine::GameObject::Create("SoundManager", parent);
      go->AddComponent<SoundManager>();
      for (const auto& s : sounds) AddSound(s, &go->transform());
      return go;
    });
    return root->GetComponent<SoundManager>();
  }

  // Does not set audioSound: Sound takes the AudioSource of its own object, which is therefore
  // added first. The clip carries the sound's name, so Plays can count by that name.
  static Sound* AddSound(const Spec& s, engine::Transform* parent) {
    auto* child = engine::GameObject::Create(s.name, parent);
    auto* src = child->AddComponent<engine::AudioSource>();
    src->clip = engine::AudioClip::Get(s.name);
    src->volume = s.volume;
    src->loop = s.music;
    auto* sound = child->AddComponent<Sound>();
    sound->isMusic = s.music;
    return sound;
  }

  // Needs a live manager and a registered name; at() throws for an unknown one.
  engine::AudioSource* Source(const std::string& name) {
    return SoundManager::INSTANCE->dicSound.at(name)->audioSound.get();
  }
  int Plays(const std::string& clip) { return world.engine().GetModule<engine::AudioModule>().PlayCount(clip); }
};

TEST_F(SoundTest, FirstRunHasEverySwitchOnAndStoresNothing) {
  MakeManager({{"Click"}});
  EXPECT_TRUE(SoundManager::onSound);
  EXPECT_TRUE(SoundManager::onMusic);
  EXPECT_TRUE(SoundManager::onVibration);
  // Missing keys read as on, and merely reading them must not write them.
  for (const char* key : {"onSound", "onMusic", "onVibration"}) EXPECT_FALSE(PlayerPrefs::HasKey(key)) << key;
}

TEST_F(SoundTest, SavedSwitchesAreOnOnlyWhenOne) {
  // Any value but 1 means off, so 2 turns the sound off just as 0 would.
  PlayerPrefs::SetInt("onSound", 2);
  PlayerPrefs::SetInt("onMusic", 0);
  PlayerPrefs::SetInt("onVibration", 1);
  MakeManager({});
  EXPECT_FALSE(SoundManager::onSound);
  EXPECT_FALSE(SoundManager::onMusic);
  EXPECT_TRUE(SoundManager::onVibration);
}

TEST_F(SoundTest, MusicSwitchChangesTheVolumeAndKeepsPlaying) {
  MakeManager({{"Music", true, 0.5f}, {"Click"}});
  SoundManager::Play("Music");
  auto* music = Source("Music");
  ASSERT_TRUE(music->isPlaying());
  EXPECT_FLOAT_EQ(music->volume, 0.5f);
  SoundManager::OnMusic(false);
  // Switching music off sets the volume to zero and leaves the source running, so music carries on
  // from where it is when switched back on.
  EXPECT_FLOAT_EQ(music->volume, 0.f);
  EXPECT_TRUE(music->isPlaying());
  // The default of -1 tells a stored 0 from a key that was never written.
  EXPECT_EQ(PlayerPrefs::GetInt("onMusic", -1), 0);
  world.Step(10);
  EXPECT_TRUE(music->isPlaying());
  SoundManager::OnMusic(true);
  // Back to 0.5 and not to 1: the manager must remember each track's own volume while it is muted.
  EXPECT_FLOAT_EQ(music->volume, 0.5f);
  EXPECT_EQ(PlayerPrefs::GetInt("onMusic", -1), 1);
}

TEST_F(SoundTest, MusicPlayedWhileOffStartsSilent) {
  PlayerPrefs::SetInt("onMusic", 0);
  MakeManager({{"Music", true, 0.8f}});
  SoundManager::Play("Music");
  // The track starts although music is off; otherwise switching music on later would have nothing
  // to make audible.
  EXPECT_TRUE(Source("Music")->isPlaying());
  EXPECT_FLOAT_EQ(Source("Music")->volume, 0.f);
}

TEST_F(SoundTest, SoundSwitchSilencesEffectsButNotMusic) {
  MakeManager({{"Music", true}, {"Click"}});
  SoundManager::OnSound(false);
  EXPECT_EQ(PlayerPrefs::GetInt("onSound", -1), 0);
  SoundManager::Play("Click");
  // The effect switch is checked for sounds that are not music, so the music still starts with it
  // off.
  SoundManager::Play("Music");
  EXPECT_EQ(Plays("Click"), 0);
  EXPECT_EQ(Plays("Music"), 1);
  SoundManager::OnSound(true);
  SoundManager::Play("Click");
  EXPECT_EQ(Plays("Click"), 1);
}

TEST_F(SoundTest, MutedSoundsAndUnknownNamesPlayNothing) {
  MakeManager({{"Click"}});
  // Mute belongs to one sound and works even with all switches on. The unknown names below must be
  // ignored rather than throw.
  SoundManager::INSTANCE->dicSound.at("Click")->mute = true;
  SoundManager::Play("Click");
  SoundManager::Play("Nope");
  SoundManager::Stop("Nope");
  EXPECT_EQ(Plays("Click"), 0);
}

TEST_F(SoundTest, NothingPlaysByNameBeforeAManagerExists) {
  auto* go = engine::GameObject::Create("Loose");
  AddSound({"Click"}, &go->transform());
  // The sound object exists, but play by name goes through the manager's table, and there is no
  // manager.
  SoundManager::Play("Click");
  EXPECT_EQ(Plays("Click"), 0);
}

TEST_F(SoundTest, MusicWithoutAManagerPlaysAndSkipsTheVolumeStep) {
  auto* go = engine::GameObject::Create("Loose");
  auto* music = AddSound({"Music", true, 0.7f}, &go->transform());
  // Called on the sound itself, which needs no manager to play. With no manager there is no music
  // switch to apply, so the volume stays at 0.7.
  music->Play();
  EXPECT_EQ(Plays("Music"), 1);
  EXPECT_FLOAT_EQ(music->audioSound->volume, 0.7f);
  EXPECT_FALSE(PlayerPrefs::HasKey("onMusic"));
}

TEST_F(SoundTest, DuplicateNameEndsRegistration) {
  engine::LogCapture log;
  // Registration runs in child order: A and B go in, the second A ends the loop, and C is never
  // reached. B is the one music entry, hence one item in listMusic.
  auto* m = MakeManager({{"A"}, {"B", true}, {"A"}, {"C"}});
  EXPECT_EQ(m->dicSound.size(), 2u);
  EXPECT_TRUE(m->dicSound.count("A"));
  EXPECT_TRUE(m->dicSound.count("B"));
  EXPECT_FALSE(m->dicSound.count("C"));
  EXPECT_EQ(m->listMusic.size(), 1u);
  EXPECT_TRUE(log.Contains("Sound exist: A"));
}

TEST_F(SoundTest, VibrationFollowsItsSwitch) {
  MakeManager({});
  SoundManager::Vibrate();
  SoundManager::VibrateMedium();
  SoundManager::VibrateLight();
  EXPECT_EQ(engine::Haptics::count(engine::Haptics::Kind::Vibrate), 1);
  EXPECT_EQ(engine::Haptics::count(engine::Haptics::Kind::Medium), 1);
  EXPECT_EQ(engine::Haptics::count(engine::Haptics::Kind::Light), 1);
  SoundManager::OnVibration(false);
  EXPECT_EQ(PlayerPrefs::GetInt("onVibration", -1), 0);
  SoundManager::Vibrate();
  SoundManager::VibrateMedium();
  // Still the three from before: the two calls made with the switch off added nothing.
  EXPECT_EQ(engine::Haptics::total(), 3);
}

// One row per set of flags on a toggle button. A row with no flags checks that a press writes
// nothing and the button stays shown as off.
struct ToggleCase {
  bool sound, music, vibration;
  // Saved values after one press (-1: not written) and the body shown.
  int savedSound, savedMusic, savedVibration;
  bool shownOnAfter;
};

TEST_F(SoundTest, ToggleTable) {
  const ToggleCase cases[] = {
      {true, false, false, 0, -1, -1, false},
      {false, true, false, -1, 0, -1, false},
      {false, false, true, -1, -1, 0, false},
      // Both flags flip both switches; the display follows the later flag.
      {true, true, false, 0, 0, -1, false},
      {false, false, false, -1, -1, -1, false},
  };
  MakeManager({{"Music", true}});
  for (const auto& c : cases) {
    // Each row starts with empty prefs and all switches on, so -1 reliably means not written and a
    // press can only turn a flagged switch off.
    PlayerPrefs::DeleteAll();
    SoundManager::onSound = SoundManager::onMusic = SoundManager::onVibration = true;
    auto* go = engine::GameObject::Create("Toggle");
    auto* on = engine::GameObject::Create("On", &go->transform());
    auto* off = engine::GameObject::Create("Off", &go->transform());
    go->AddComponent<engine::Button>();
    auto* t = go->AddComponent<BtnOnOffSound>();
    t->sound = c.sound;
    t->music = c.music;
    t->vibration = c.vibration;
    t->bodyOn = on;
    t->bodyOff = off;
    world.Step();  // Start wires the button and shows the state
    // All switches are on here, so a button with any flag shows its on body; one without flags has
    // nothing to follow and shows off.
    bool anyFlag = c.sound || c.music || c.vibration;
    EXPECT_EQ(on->activeSelf(), anyFlag);
    EXPECT_EQ(off->activeSelf(), !anyFlag);
    t->btnClick->onClick.Invoke();
    EXPECT_EQ(PlayerPrefs::GetInt("onSound", -1), c.savedSound);
    EXPECT_EQ(PlayerPrefs::GetInt("onMusic", -1), c.savedMusic);
    EXPECT_EQ(PlayerPrefs::GetInt("onVibration", -1), c.savedVibration);
    EXPECT_EQ(on->activeSelf(), c.shownOnAfter);
    EXPECT_EQ(off->activeSelf(), !c.shownOnAfter);
    engine::Destroy(go);
    // Destruction completes during a frame, so this step clears the old toggle before the next row
    // builds its own.
    world.Step();
  }
}

TEST_F(SoundTest, SoundButtonPlaysOnPointerUp) {
  MakeManager({});
  auto* go = engine::GameObject::Create("Button");
  auto* src = go->AddComponent<engine::AudioSource>();
  src->clip = engine::AudioClip::Get("Click");
  go->AddComponent<Sound>();
  auto* button = go->AddComponent<Kelmora::SoundButton>();
  engine::PointerEventData e;
  // The sound was added outside the manager and has no registered name, so the button must play
  // the Sound on its own object.
  button->OnPointerUp(e);
  EXPECT_EQ(Plays("Click"), 1);
}

TEST_F(SoundTest, ManagerSurvivesSceneLoads) {
  // Scene A builds a manager and B builds none, so one found after the second load must be the
  // first one carried over.
  engine::SceneManager::AddScene("A", [this] { MakeManager({{"Click"}}); });
  engine::SceneManager::AddScene("B", [] {});
  engine::SceneManager::LoadScene(0);
  world.Step();
  auto* first = SoundManager::INSTANCE.get();
  ASSERT_TRUE(first);
  engine::SceneManager::LoadScene(1);
  world.Step(2);
  EXPECT_EQ(SoundManager::INSTANCE.get(), first);
  // Also shows that the child sounds and their registration lived through the load with the
  // manager.
  SoundManager::Play("Click");
  EXPECT_EQ(Plays("Click"), 1);
}

}  // namespace
