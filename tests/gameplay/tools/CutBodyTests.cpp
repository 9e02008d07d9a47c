/*
 * Checks that the tools let go of a body once the pieces under it have been cut away, so that
 * neither a hold nor a weld survives on an empty root. Two tests take the pieces out by hand and
 * step a few frames for the tools to notice, and the last cuts a crate with a blast while the
 * physics gun holds it. Containers are parked and handed out again, so a stale hold would drag the
 * next user's pieces.
 */
#include "Kerf/runtime/BoxObj.h"
#include "Kerf/runtime/KerfCaller.h"
#include "Kerf/runtime/KerfParent.h"
#include "content/KerfPool.h"
#include "gameplay/tools/PhysicsToolFixture.h"
#include "gameplay/tools/WeldTool.h"

namespace rf {
namespace {

/// A container of falling pieces, with one piece, `distance` ahead of the view.
KerfParent& FallingPiece(PhysicsToolWorld& tools, float distance) {
    KerfParent& container = KerfParentRegistry::Instance().Acquire();
    // The piece is 0.4 m wide, so with its centre 0.2 m further out its near face lies at about
    // `distance`.
    container.Owner().SetPosition(tools.Ahead(distance + 0.2f));
    Rigidbody& body = *container.rb;
    body.SetMass(5.0f);
    body.SetKinematic(false);
    SceneObject& piece = container.Owner().AddChild("Piece");
    piece.Add<BoxCollider>().SetSize(Vec3(0.4f));
    return container;
}

/// The pieces leave as a cut takes them: pooled elsewhere, then destroyed.
void CutAway(SceneObject& holder) {
    // The loop walks a copy, because detaching a piece takes it out of the holder's own list of
    // children. Detaching comes before destroying, so the holder is empty at once.
    for (SceneObject* const piece : std::vector<SceneObject*>(holder.Children())) {
        piece->SetParent(nullptr);
        piece->Destroy();
    }
}

TEST(CutBodies, AHeldContainerThatIsParkedAndHandedOnIsLetGo) {
    PhysicsToolWorld tools;
    KerfParent& container = FallingPiece(tools, 2.0f);
    tools.Trigger(true);
    ASSERT_EQ(tools.Physgun().Held(), container.rb.Get());
    CutAway(container.Owner());
    tools.Step(2);
    ASSERT_TRUE(container.parked);

    // Its next user puts other pieces in it, on the floor to one side.
    KerfParent& reused = KerfParentRegistry::Instance().Acquire();
    // The test depends on this reuse: the body that the gun held still exists and now carries
    // other pieces, so a check for a destroyed body would not end the hold.
    ASSERT_EQ(&reused, &container);
    const Vec3 elsewhere(6.0f, 0.3f, 6.0f);
    reused.Owner().SetPosition(elsewhere);
    reused.rb->SetKinematic(false);
    reused.Owner().AddChild("Other").Add<BoxCollider>().SetSize(Vec3(0.6f));
    // The trigger stays held through this second, so the gun has to give the body up without a
    // release.
    tools.Run(1s);
    EXPECT_EQ(tools.Physgun().Held(), nullptr);
    EXPECT_EQ(tools.Physgun().Anchor()->Get<Joint>(), nullptr);
    EXPECT_LT(Distance(reused.Owner().Position(), elsewhere), 0.05f) << "the new pieces are not pulled";
    tools.Trigger(false);
    EXPECT_FALSE(tools.Physgun().IsGrabbing());
}

TEST(CutBodies, AWeldToAPropWhosePiecesAllLeftIsUndone) {
    PhysicsToolWorld tools;
    tools.UseToolgun(1);
    SceneObject& prop = SceneObject::Create("Prop");
    prop.SetPosition(tools.Ahead(2.2f));
    prop.Add<Rigidbody>().SetMass(5.0f);
    prop.Add<PhysicalBehaviour>();
    prop.AddChild("Voxels").Add<BoxCollider>().SetSize(Vec3(0.4f));
    tools.Trigger(true);
    tools.Trigger(false);
    // The first click took the prop. It now moves aside by the width of its collider, so that the
    // box hung in its old place takes the second click.
    prop.SetPosition(prop.Position() + tools.View().Right() * 0.4f);
    tools.HangBox(2.0f, 5.0f);
    tools.Trigger(true);
    tools.Trigger(false);
    ASSERT_NE(prop.Get<FixedJoint>(), nullptr);

    CutAway(prop);
    tools.Step(2);
    EXPECT_EQ(prop.Get<FixedJoint>(), nullptr) << "the empty root holds nothing";
}

}  // namespace
}  // namespace rf

namespace rf {
namespace {

TEST(CutBodies, ACrateShotToPiecesInTheBeamIsLetGoCleanly) {
    PhysicsToolWorld tools;
    AddKerfEngine({Vec3(0.137f, 4.071f, 10.173f), Vec3(40.0f, 12.0f, 40.0f), 20});
    SceneObject& crate = Template::Find("crate")->Instantiate({nullptr, tools.Ahead(2.5f)});
    // Taken as it appears, once its colliders are there.
    ASSERT_TRUE(tools.world.RunUntil([&] { return crate.GetInChildren<Collider>() != nullptr; }, 0.5s));
    tools.Trigger(true);
    ASSERT_EQ(tools.Physgun().Held(), crate.Get<Rigidbody>());
    tools.Run(0.5s);

    // Taken before the shot, since the voxels may no longer be under the crate afterwards, and
    // they are read again below.
    const Ref<BoxObj> voxels = crate.GetInChildren<BoxObj>();
    KerfCaller& shot = SceneObject::Create("Shot").Add<KerfCaller>();
    shot.Owner().SetPosition(voxels->Owner().Position());
    shot.radius = 0.5f;
    shot.Explode();
    tools.Run(2s);
    // If the voxels had survived the blast, an empty hold would say nothing about cutting, so the
    // test stops here in that case.
    ASSERT_TRUE(voxels->pooled) << "cut to pieces";
    EXPECT_EQ(tools.Physgun().Held(), nullptr);
    EXPECT_EQ(tools.Physgun().Anchor()->Get<Joint>(), nullptr);
    tools.Trigger(false);
    EXPECT_FALSE(tools.Physgun().IsGrabbing());
}

}  // namespace
}  // namespace rf
