#pragma once

namespace rf {

/// The weapons of the catalogue, each under its key: the firearms "pistol", "rifle", "carbine", "shotgun" and
/// "launcher", the melee "hammer" and "blade", the throwing "grenade", and the placed "bomb"; with the thrown
/// grenade and the launcher's round that they make.
void RegisterWeaponTemplates();

}  // namespace rf
