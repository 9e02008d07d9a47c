#pragma once

namespace rf {

class JsonObject;

/// How a tool's use kicks the player's view, in degrees. Each tool's data holds one; the player's camera applies it.
struct CameraRecoilSettings {
    float RecoilX = -2.0f;     ///< Pitch per use, always in full; negative turns the view up.
    float RecoilY = 2.0f;      ///< Half-range of the random yaw.
    float RecoilZ = 0.35f;     ///< Half-range of the random roll.
    float Snappiness = 6.0f;   ///< How fast the view follows the kick.
    float ReturnSpeed = 2.0f;  ///< How fast the kick decays, per second.

    void Read(JsonObject& json);
};

/// The player's camera as the tool slots see it: the one call that they make on it.
class ICameraRecoilReceiver {
public:
    virtual ~ICameraRecoilReceiver() = default;
    virtual void AddCameraRecoil(const CameraRecoilSettings& settings) = 0;
};

}  // namespace rf
