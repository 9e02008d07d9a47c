#include "content/Figures.h"

#include <fmt/core.h>

#include <span>

#include "content/GameLayers.h"
#include "content/VoxelModels.h"
#include "gameplay/characters/BloodHitEffect.h"
#include "gameplay/characters/GroundSensor.h"
#include "gameplay/characters/LimbHealth.h"
#include "gameplay/characters/NPCBehaviour.h"
#include "gameplay/characters/NpcBloodProfile.h"
#include "gameplay/characters/NpcRagdollController.h"
#include "gameplay/characters/NpcVitals.h"
#include "gameplay/characters/RagdollController.h"
#include "gameplay/characters/RagdollDrives.h"
#include "gameplay/characters/RagdollImpactContact.h"
#include "platform/physics/Collider.h"
#include "platform/scene/Template.h"

// Both figures are 1.8 m and 65 kg, built of boxes in the pose they stand in. Each part's object sits at its box's
// centre; its joint's anchor is where it hangs on its parent. Angles are the body's turn about the joint's axes:
// about x, negative swings a leg or a forearm forwards.
namespace rf {
namespace {

/// One part, in the standing pose with the feet on y = 0.
struct PartSpec {
    const char* name;
    const char* parent;  ///< Null for the root, which is jointed to the world.
    Vec3 center;
    Vec3 size;
    float mass;
    Vec3 anchor;  ///< World point of the joint.
    float lowX, highX, swingY, swingZ;
    float hp;
    bool vital;
    float toe = 0.0f;  ///< How far the drawn shoe reaches ahead of the box; the model's box holds both.
};

constexpr float ground = 0.005f;

// clang-format off
constexpr PartSpec torso[] = {
    {"Root",          nullptr,         {0, 1.05f, 0},      {0.34f, 0.2f, 0.2f},    10.0f, {0, 1.05f, 0},      0, 0, 0, 0,         150, true},
    {"Body",          "Root",          {0, 1.42f, 0},      {0.38f, 0.5f, 0.22f},   20.0f, {0, 1.16f, 0},      -30, 30, 20, 25,    150, true},
    {"Head",          "Body",          {0, 1.80f, 0},      {0.22f, 0.24f, 0.22f},   5.0f, {0, 1.675f, 0},     -40, 40, 30, 60,     60, true},
    {"UpperRightArm", "Body",          {0.25f, 1.47f, 0},  {0.1f, 0.34f, 0.1f},     2.5f, {0.25f, 1.63f, 0},  -120, 60, 60, 90,    80, false},
    {"LowerRightArm", "UpperRightArm", {0.25f, 1.13f, 0},  {0.09f, 0.32f, 0.09f},   1.5f, {0.25f, 1.295f, 0}, -130, 3, 5, 5,       60, false},
    {"UpperLeftArm",  "Body",          {-0.25f, 1.47f, 0}, {0.1f, 0.34f, 0.1f},     2.5f, {-0.25f, 1.63f, 0}, -120, 60, 60, 90,    80, false},
    {"LowerLeftArm",  "UpperLeftArm",  {-0.25f, 1.13f, 0}, {0.09f, 0.32f, 0.09f},   1.5f, {-0.25f, 1.295f, 0},-130, 3, 5, 5,       60, false},
    {"UpperRightLeg", "Root",          {0.1f, 0.71f, 0},   {0.16f, 0.46f, 0.16f},   7.0f, {0.1f, 0.945f, 0},  -90, 40, 20, 30,    100, false},
    {"UpperLeftLeg",  "Root",          {-0.1f, 0.71f, 0},  {0.16f, 0.46f, 0.16f},   7.0f, {-0.1f, 0.945f, 0}, -90, 40, 20, 30,    100, false},
};

// The balancing figure stands on the ends of its shins.
constexpr PartSpec npcLegs[] = {
    {"LowerRightLeg", "UpperRightLeg", {0.1f, 0.24f, 0},   {0.13f, 0.46f, 0.13f},   4.5f, {0.1f, 0.475f, 0},  -3, 130, 3, 3,       80, false, 0.065f},
    {"LowerLeftLeg",  "UpperLeftLeg",  {-0.1f, 0.24f, 0},  {0.13f, 0.46f, 0.13f},   4.5f, {-0.1f, 0.475f, 0}, -3, 130, 3, 3,       80, false, 0.065f},
};

// The active ragdoll's shins are shorter, over feet of their own.
constexpr PartSpec ragdollLegs[] = {
    {"LowerRightLeg", "UpperRightLeg", {0.1f, 0.275f, 0},  {0.13f, 0.39f, 0.13f},   3.5f, {0.1f, 0.475f, 0},  -3, 130, 3, 3,       80, false},
    {"LowerLeftLeg",  "UpperLeftLeg",  {-0.1f, 0.275f, 0}, {0.13f, 0.39f, 0.13f},   3.5f, {-0.1f, 0.475f, 0}, -3, 130, 3, 3,       80, false},
    {"RightFoot",     "LowerRightLeg", {0.1f, 0.035f, 0.05f},  {0.13f, 0.07f, 0.26f}, 1.0f, {0.1f, 0.075f, 0},  -40, 40, 10, 10,  40, false},
    {"LeftFoot",      "LowerLeftLeg",  {-0.1f, 0.035f, 0.05f}, {0.13f, 0.07f, 0.26f}, 1.0f, {-0.1f, 0.075f, 0}, -40, 40, 10, 10,  40, false},
};
// clang-format on

constexpr LayerMask ownLayers = LayerMask::Of({layer::ragdoll, layer::ragdollSelfOff});

/// The parts' objects, by name, in the order they were made.
struct Figure {
    std::vector<std::pair<std::string, PhysicalSegment*>> parts;

    PhysicalSegment& operator[](std::string_view name) const {
        return *std::ranges::find(parts, name, &std::pair<std::string, PhysicalSegment*>::first)->second;
    }
};

/// The part's baked model on an object of its own, stretched over the collider's box: the models keep whole voxels,
/// the boxes the sizes that the drives were tuned on.
void AddMesh(SceneObject& part, std::string_view figure, const PartSpec& shape) {
    const VoxelModel& model = LoadVoxelModel(fmt::format("figures/{}/{}", figure, shape.name));
    const Vec3 drawn = shape.size + Vec3(0, 0, shape.toe);
    SceneObject& mesh = part.AddChild("Mesh", {0, 0, shape.toe * 0.5f});
    mesh.SetLayer(part.Layer());
    mesh.SetLocalScale(drawn / model.size);
    AddVoxelRenderer(mesh, model);
}

void AddJoint(SceneObject& object, Rigidbody* connected, const PartSpec& shape, const JointDrive& drive) {
    auto& joint = object.Add<ConfigurableJoint>();
    joint.connectedBody = connected;
    joint.anchor = shape.anchor - shape.center;
    if (connected) {
        joint.xMotion = joint.yMotion = joint.zMotion = JointMotion::Locked;
        joint.angularXMotion = joint.angularYMotion = joint.angularZMotion = JointMotion::Limited;
        joint.lowAngularXLimit.limit = shape.lowX;
        joint.highAngularXLimit.limit = shape.highX;
        joint.angularYLimit.limit = shape.swingY;
        joint.angularZLimit.limit = shape.swingZ;
    }
    ragdoll::SetDrive(joint, drive);
}

/// Makes the parts: the root on the template's own object, the others below it, each with its limb's health.
Figure BuildParts(SceneObject& root, std::string_view name, std::span<const PartSpec> legs, const JointDrive& rootDrive,
                  const JointDrive& limbDrive) {
    Figure figure;
    const Vec3 rootCenter = torso[0].center + Vec3(0, ground, 0);
    const auto build = [&](const PartSpec& shape) {
        SceneObject& object =
            shape.parent ? root.AddChild(shape.name, shape.center + Vec3(0, ground, 0) - rootCenter) : root;
        object.SetLayer(layer::ragdoll);
        object.Add<BoxCollider>().SetSize(shape.size);
        AddMesh(object, name, shape);
        Rigidbody& body = object.Add<Rigidbody>();
        body.SetMass(shape.mass);
        body.SetAngularDamping(0.5f);
        Rigidbody* const parent = shape.parent ? figure[shape.parent].Body() : nullptr;
        AddJoint(object, parent, shape, shape.parent ? limbDrive : rootDrive);
        auto& limb = object.Add<LimbHealth>();
        limb.maxHp = shape.hp;
        limb.isVitalOrgan = shape.vital;
        object.Add<BloodHitEffect>();
        auto& segment = object.Add<PhysicalSegment>();
        segment.rigidbody = body;
        segment.joint = object.Get<ConfigurableJoint>();
        figure.parts.emplace_back(shape.name, &segment);
    };
    for (const PartSpec& shape : torso) build(shape);
    for (const PartSpec& shape : legs) build(shape);

    // A severed limb takes what hangs on it.
    const auto hangs = [&](const char* parent, const char* child) {
        figure[parent].Owner().Get<LimbHealth>()->childLimbs.emplace_back(figure[child].Owner().Get<LimbHealth>());
    };
    hangs("UpperRightArm", "LowerRightArm");
    hangs("UpperLeftArm", "LowerLeftArm");
    hangs("UpperRightLeg", "LowerRightLeg");
    hangs("UpperLeftLeg", "LowerLeftLeg");
    if (legs.size() > 2) {
        hangs("LowerRightLeg", "RightFoot");
        hangs("LowerLeftLeg", "LeftFoot");
    }
    root.Add<NpcVitals>();
    root.Add<NpcBloodProfile>();
    return figure;
}

template <class Table>
void FillTable(Table& table, const Figure& figure) {
    for (const auto& [name, segment] : figure.parts) table.Add(name, segment);
}

void BuildNpc(SceneObject& root) {
    const Figure figure = BuildParts(root, "npc", npcLegs, ragdoll::MakeDrive(5000, 200), ragdoll::MakeDrive(1500, 60));
    root.AddWith<NpcRagdollController>([&](NpcRagdollController& controller) {
        FillTable(controller.ragdollDict, figure);
        controller.groundMask = ~ownLayers;
        // Steps must not chain: begun 0.1 s apart, each one lifts the leg that the last has only just put down, so
        // the figure never stands on both feet to take up its speed, and the support hip's push keeps it walking.
        // Pushed at 45 to 60 N s it walked backwards for good. Half a second leaves a moment on both feet.
        controller.stepCooldown = 0.5f;
    });
}

void BuildRagdoll(SceneObject& root) {
    const Figure figure =
        BuildParts(root, "ragdoll", ragdollLegs, ragdoll::MakeDrive(5000, 200), ragdoll::MakeDrive(500, 45));
    // The body keeps this drive throughout; the controller never writes it.
    ragdoll::SetDrive(*figure["Body"].Joint(), ragdoll::MakeDrive(2000, 80));
    SceneObject& com = root.AddChild("CenterOfMass");
    auto& rightSensor = figure["RightFoot"].Owner().Add<GroundSensor>();
    auto& leftSensor = figure["LeftFoot"].Owner().Add<GroundSensor>();
    rightSensor.groundMask = leftSensor.groundMask = ~ownLayers;
    auto& controller = root.AddWith<RagdollController>([&](RagdollController& controller) {
        FillTable(controller.RagdollDict, figure);
        controller.rightHand = figure["LowerRightArm"].Body();
        controller.leftHand = figure["LowerLeftArm"].Body();
        controller.centerOfMass = com;
        controller.rightFootSensor = rightSensor;
        controller.leftFootSensor = leftSensor;
        // A walking pace: the step cycle keeps up with the root up to about a metre a second.
        controller.moveSpeed = 0.8f;
    });
    for (const char* part : {"Root", "Body", "Head"}) {
        figure[part].Owner().Add<RagdollImpactContact>().ragdollController = controller;
    }
    auto& bridge = root.Add<NPCBehaviour>();
    bridge.ragdollController = controller;
    bridge.vitals = root.Get<NpcVitals>();
}

}  // namespace

void RegisterFigures() {
    Template::Register("npc", BuildNpc);
    Template::Register("ragdoll", BuildRagdoll);
}

}  // namespace rf
