#pragma once

namespace rf {

/// What the tool controller drives on the active tool, every frame: the fire input as the primary operations, the
/// grab input as the secondary ones, then Tick. The slot order is the contract's.
class IPlayerTool {
public:
    virtual ~IPlayerTool() = default;

    virtual void PrimaryDown() = 0;
    virtual void PrimaryHeld() = 0;
    virtual void PrimaryUp() = 0;
    virtual void SecondaryDown() = 0;
    virtual void SecondaryHeld() = 0;
    virtual void SecondaryUp() = 0;

    /// Also while interaction is blocked; never while the tools are.
    virtual void Tick() = 0;
};

}  // namespace rf
