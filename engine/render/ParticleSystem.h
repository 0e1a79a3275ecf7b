#pragma once
// Bursts of small coloured particles flying out from the object and fading.
#include <cstdint>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Math.h"

namespace engine {

class ParticleSystem : public Component {
 public:
  struct Particle {
    Vector3 position, velocity;
    float age = 0, lifetime = 1;
  };

  int burstCount = 16;
  float startLifetime = 0.8f;
  float startSpeed = 3.f;
  float startSize = 0.15f;
  float gravityModifier = 0.5f;
  Color startColor{1, 0.85f, 0.2f, 1};
  bool playOnAwake = false;
  bool loop = false;  // emit a burst every startLifetime while playing

  void Play();
  // Stops emitting; particles in flight fade out unless `clear`.
  void Stop(bool clear = false);
  bool isPlaying() const { return playing_; }
  bool isAlive() const { return playing_ || !particles_.empty(); }
  const std::vector<Particle>& particles() const { return particles_; }

  void Awake() override;
  void Update() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  void Burst();
  float Rand01();
  std::vector<Particle> particles_;
  bool playing_ = false;
  float sinceBurst_ = 0;
  uint32_t rng_ = 0x9E3779B9u;  // its own sequence: effects never draw from the game's random
};

}  // namespace engine
