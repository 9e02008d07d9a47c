#include "content/ToolTemplates.h"

#include "content/VoxelModels.h"
#include "destruction/PhysicalProps.h"
#include "gameplay/tools/BaseTool.h"
#include "gameplay/tools/PhysTool.h"
#include "gameplay/tools/PlacementTool.h"
#include "gameplay/tools/ToolGun.h"
#include "gameplay/tools/ToolRecoilHandler.h"
#include "gameplay/tools/WeldTool.h"
#include "platform/core/Assets.h"
#include "platform/physics/Collider.h"

namespace rf {
namespace {

constexpr float placedCrateMass = 12.0f;

AudioClipPtr Clip(const char* name) {
    return Assets::Load<AudioClip>(fmt::format("sounds/{}", name));
}

/// Recoil and kickback holders over the model, the tool's data and its BaseTool; returns the muzzle, where the
/// beam starts, at the model's front.
SceneObject& AddToolBody(SceneObject& root, const char* name) {
    SceneObject& recoil = root.AddChild("Recoil");
    SceneObject& kickback = recoil.AddChild("Kickback");
    const VoxelModel& model = LoadVoxelModel(fmt::format("tools/{}", name));
    // The holder is where the hand is: the model reaches forward from it, so that it is not cut by the near plane.
    AddVoxelRenderer(kickback.AddChild("Model", {0.0f, 0.0f, model.size.z * 0.5f}), model);
    ToolRecoilHandler& handler = kickback.AddWith<ToolRecoilHandler>([&](ToolRecoilHandler& h) {
        h.recoilHolder = &recoil;
        h.kickbackHolder = &kickback;
    });
    root.AddWith<BaseTool>([&](BaseTool& tool) {
        tool.baseToolData = Assets::Load<BaseToolDataSO>(fmt::format("tools/{}", name));
        tool.recoilHandler = &handler;
    });
    return kickback.AddChild("Muzzle", {0.0f, 0.0f, model.size.z});
}

PhysTool& AddPhysTool(SceneObject& root, SceneObject& muzzle, AudioSource& audio, const Color& beam) {
    return root.AddWith<PhysTool>([&](PhysTool& tool) {
        tool._beamOrigin = &muzzle;
        tool._beamColor = beam;
        tool.audioSource = &audio;
        tool.grabClip = Clip("physgun_grab");
        tool.releaseClip = Clip("physgun_release");
    });
}

AudioSource& AddAudio(SceneObject& root) {
    AudioSource& audio = root.Add<AudioSource>();
    audio.output = MixerGroup::Sfx;
    return audio;
}

void BuildPhysgun(SceneObject& root) {
    SceneObject& muzzle = AddToolBody(root, "physgun");
    AddPhysTool(root, muzzle, AddAudio(root), {0.4f, 0.8f, 1.0f, 1.0f});
}

/// The tool gun comes first on its object, so that the inventory drives it and it drives its modes.
void BuildToolgun(SceneObject& root) {
    ToolGun& gun = root.Add<ToolGun>();
    SceneObject& muzzle = AddToolBody(root, "toolgun");
    AudioSource& audio = AddAudio(root);
    PhysTool& grab = AddPhysTool(root, muzzle, audio, {1.0f, 0.75f, 0.3f, 1.0f});
    WeldTool& weld = root.AddWith<WeldTool>([&](WeldTool& tool) {
        tool.audioSource = &audio;
        tool.selectClip = Clip("toolgun_select");
        tool.weldClip = Clip("toolgun_weld");
    });
    PlacementTool& place = root.AddWith<PlacementTool>([&](PlacementTool& tool) {
        tool.placedPrefab = Template::Find("toolgun_crate");
        tool.audioSource = &audio;
        tool.placeClip = Clip("toolgun_place");
    });
    gun._toolModes = {&grab, &weld, &place};
}

/// A wooden crate whose origin lies on its bottom face, so that the placement tool stands it on the surface.
void BuildPlacedCrate(SceneObject& root) {
    const VoxelModel& model = LoadVoxelModel("props/crate");
    SceneObject& body = root.AddChild("Model", {0.0f, model.size.y * 0.5f, 0.0f});
    AddVoxelRenderer(body, model);
    body.Add<BoxCollider>().SetSize(model.size);
    root.Add<Rigidbody>().SetMass(placedCrateMass);
    root.Add<PhysicalBehaviour>();
}

}  // namespace

void RegisterToolTemplates() {
    Template::Register("toolgun_crate", BuildPlacedCrate);
    Template::Register("physgun", BuildPhysgun);
    Template::Register("toolgun", BuildToolgun);
}

}  // namespace rf
