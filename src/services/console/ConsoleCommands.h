#pragma once

#include <string>

#include "platform/scene/Component.h"

namespace rf {

class BulletTraceDrawer;

/// The game's general console commands. The instance ones run on the one such component in the current scene.
class ConsoleCommands : public Component {
public:
    void Tracers(bool value);
    /// Forgets the traces that the overlay draws.
    void TracersClear();

    /// Refuses, with a line in the console, a scale that is negative or not finite.
    void Timescale(float value);

    /// Gravity straight up (negative: down), in m/s².
    void SetGravity(float value);
    void ResetGravity();

    void RestartScene();

    static std::string GenerateCommandList();

    /// Unknown scenes are refused with a line in the console.
    static void LoadScene(std::string sceneName);
    static void LoadSceneByIndex(int index);

    void Inject(Container& container) override;

private:
    /// The project's, when it has one.
    Ref<BulletTraceDrawer> _bulletTraceDrawer;
};

/// Makes every command of the game's console known: these, the script commands, and those of the other services.
void RegisterConsoleCommands();

}  // namespace rf
