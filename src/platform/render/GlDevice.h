#pragma once

#include <string>

namespace rf {

/// What the context that the renderer draws with can do. Internal to the renderer.
namespace GlDevice {

struct Capabilities {
    int major = 0;
    int minor = 0;
    std::string renderer;
    bool floatTargets = false;
    bool compute = false;
    int vertexStorageBlocks = 0;
};

/// Reads the current context's capabilities; throws DisplayError below ES 3.1.
void Begin();
void End();
const Capabilities& Info();

}  // namespace GlDevice
}  // namespace rf
