/*
 * Runs a whole frame. For each enabled camera it culls the renderers into a sorted list of draw
 * items, then draws shadows, opaque scene, decals and sky, blended parts, view model and
 * post-processing in that order; the canvas follows once over everything. The item list is shared
 * and refilled for each camera, so gathering must come directly before drawing. The current
 * camera, its colour target and the viewer are members that the stages read, and features run at
 * fixed points between the stages. When nothing is rasterised, only visibility is worked out and
 * the queues are emptied.
 */
#include "platform/render/RenderFrame.h"

#include "platform/canvas/Canvas.h"
#include "platform/core/Log.h"
#include "platform/core/Static.h"
#include "platform/core/Time.h"
#include "platform/input/Input.h"
#include "platform/render/DebugDraw.h"
#include "platform/render/Gl.h"
#include "platform/render/Lighting.h"
#include "platform/scene/SceneObject.h"

namespace rf {
namespace {

Static<std::unique_ptr<RenderFrame>> current;

MaterialPtr Internal(std::string_view shader) {
    MaterialPtr material = Material::Create(shader);
    return material;
}

bool InRange(const RenderState& state, int minQueue, int maxQueue) {
    // The lower end is included and the upper is not, so neighbouring ranges can share a bound, as
    // the opaque and decal ranges do, without drawing an item twice.
    return state.queue >= minQueue && state.queue < maxQueue;
}

}  // namespace

// Made on first use. The reference is good only until Release.
RenderFrame& RenderFrame::Current() {
    if (!*current) *current = std::make_unique<RenderFrame>();
    return **current;
}

void RenderFrame::Release() {
    for (auto& feature : Lighting::Pipeline().features) {
        // A feature that never ran has had no Create, so it gets no Dispose either.
        if (feature && feature->created) feature->Dispose();
    }
    current->reset();
}

void RenderFrame::Render(bool rasterise) {
    gl::FlushReleases();
    VirtualCamera::DriveMainCamera();
    _viewModelLayer = Layers::Find("Viewmodel");
    // Made at the first rasterised frame, so a run that never draws does not ask for these
    // shaders.
    if (rasterise && !_finalMaterial) {
        _finalMaterial = Internal("Hidden/Rubblefield/Final");
        _skyMaterial = Internal("Rubblefield/Sky");
        _shadowMaterial = Internal("Hidden/Rubblefield/ShadowCaster");
    }
    // A copy, because features run inside the loop and the list of enabled cameras may change
    // under it.
    const std::vector<Camera*> cameras(Camera::AllEnabled().begin(), Camera::AllEnabled().end());
    if (rasterise) {
        BindTarget(nullptr);
        glViewport(0, 0, Screen::Size().x, Screen::Size().y);
        glClearColor(0, 0, 0, 1);
        // Clears obey the write masks, and the last draw of the previous frame may have switched
        // some off.
        glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
        glDepthMask(GL_TRUE);
        glStencilMask(0xff);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
    }
    for (Camera* each : cameras) {
        Gather(*each, rasterise);
        if (rasterise) RenderCamera(*each);
    }
    // The last step, over every camera's finished picture.
    if (rasterise) _canvas.Draw(Canvas::All());
    // Emptied after the last camera, so that each one sees the same queued draws, and also when
    // nothing is drawn, or the queue would grow from frame to frame.
    Graphics::Queued().clear();
    DebugDraw::EndFrame();
    if (rasterise) gl::CheckErrors("the frame");
}

// Fills the item list for one camera. An item in view is drawn and may cast a shadow; one out of
// view is kept for its shadow alone, or dropped.
void RenderFrame::Gather(Camera& view, bool rasterise) {
    _items.clear();
    const std::array<Vec4, 6> planes = view.FrustumPlanes();
    const CameraView eye{view.Owner().Position(), view.Owner().Right(), view.Owner().Up(), view.Owner().Forward()};
    // A shadow distance of 100 gives a reach of 170, so casters somewhat beyond the shadowed area
    // still count.
    const float shadowReach = Lighting::Pipeline().shadowDistance * 1.5f + 20.0f;
    // What is out of view is kept only where its shadow can land on something in view.
    const std::optional<ShadowedSlice> shadowed = rasterise ? SunShadowedView(view) : std::nullopt;
    const auto castsIntoView = [&](const Renderer& renderer, const Bounds& bounds) {
        if (renderer.shadowCasting == ShadowCasting::Off) return false;
        // Measured to the nearest point of the bounds, so a large object whose centre is far away
        // still counts. When there is no shadowed slice, this distance alone decides.
        if (Distance(bounds.ClosestPoint(eye.position), eye.position) >= shadowReach) return false;
        return !shadowed || shadowed->ShadowFallsInto(bounds, shadowed->floor);
    };
    const std::span<Renderer* const> all = Renderer::AllEnabled();
    for (size_t i = 0; i < all.size(); ++i) {
        // The renderers lie all over the heap, cold after the physics step: each one's memory is asked for a few
        // renderers ahead, its own first and what it points to once that has come.
        if (i + 8 < all.size()) __builtin_prefetch(all[i + 8]);
        if (i + 4 < all.size()) all[i + 4]->PrefetchForCulling();
        Renderer* const renderer = all[i];
        const int layer = renderer->Owner().Layer();
        if (!view.cullingMask.Contains(layer) || renderer->materials.empty()) continue;
        const Bounds bounds = renderer->WorldBounds();
        const bool visible = IntersectsFrustum(planes, bounds);
        // Marked before the rasterise check, so visibility is known even in frames that draw
        // nothing.
        if (visible) renderer->MarkVisible();
        if (!rasterise) continue;
        if (!visible && !castsIntoView(*renderer, bounds)) continue;
        Mat4 localToWorld(1.0f);
        const Mesh* mesh = renderer->PrepareMesh(eye, localToWorld);
        if (!mesh) continue;
        const float wholeDistance = Distance(bounds.Center(), eye.position);
        // Adds one item per material, and each of them draws the same index range. A part out of
        // view becomes ShadowsOnly, which DrawRange passes over.
        const auto add = [&](const Bounds& partBounds, bool partVisible, uint32_t firstIndex, uint32_t indexCount) {
            for (const MaterialPtr& material : renderer->materials) {
                if (!material) continue;
                // Blended parts keep the mesh's own order among themselves, as the whole mesh would draw them.
                const bool blended = material->state.queue >= RenderQueue::transparent - 500;
                DrawItem item{mesh,
                              localToWorld,
                              material.get(),
                              &renderer->Block(),
                              renderer,
                              partVisible ? renderer->shadowCasting : ShadowCasting::ShadowsOnly,
                              renderer->receiveShadows,
                              layer,
                              partBounds,
                              blended ? wholeDistance : Distance(partBounds.Center(), eye.position)};
                item.firstIndex = firstIndex;
                item.indexCount = indexCount;
                _items.push_back(item);
            }
        };
        const std::span<const MeshPart> parts = renderer->Parts();
        if (parts.empty()) {
            // An index count of zero stands for the whole mesh, as DrawIndexed reads it.
            add(bounds, visible, 0, 0);
            continue;
        }
        // A part that goes on from the one before it in the index buffer, and is seen alike, joins its draw.
        struct Run {
            MeshPart part;
            bool visible = false;
        };
        // Parts at 0 (30 indices) and 30 (12 indices), both in view, followed by one at 42 (6
        // indices) that only casts a shadow, give two draws: (0, 42) and (42, 6).
        std::optional<Run> run;
        for (const MeshPart& part : parts) {
            // An empty part must not reach add, where a count of zero would draw the whole mesh.
            if (part.indexCount == 0) continue;
            const bool partVisible = IntersectsFrustum(planes, part.bounds);
            // A part dropped here also ends the run, since the next part no longer starts where
            // the run stops.
            if (!partVisible && !castsIntoView(*renderer, part.bounds)) continue;
            if (run && run->visible == partVisible && run->part.firstIndex + run->part.indexCount == part.firstIndex) {
                run->part.indexCount += part.indexCount;
                run->part.bounds.Encapsulate(part.bounds);
                continue;
            }
            if (run) add(run->part.bounds, run->visible, run->part.firstIndex, run->part.indexCount);
            run = Run{part, partVisible};
        }
        // The last run has no successor to push it out.
        if (run) add(run->part.bounds, run->visible, run->part.firstIndex, run->part.indexCount);
    }
    if (!rasterise) return;
    // Queued draws are taken only when in view; unlike renderers they are not kept for a shadow
    // that falls into it. The items point into the queue, so it must not change until the camera
    // is drawn.
    for (const QueuedDraw& draw : Graphics::Queued()) {
        if (!view.cullingMask.Contains(draw.layer) || !IntersectsFrustum(planes, draw.bounds)) continue;
        _items.push_back({draw.mesh.get(), draw.localToWorld, draw.material.get(), &draw.block, nullptr, draw.shadows,
                          true, draw.layer, draw.bounds, Distance(draw.bounds.Center(), eye.position),
                          draw.arguments.get(), draw.argumentsOffset});
    }
    // Opaque front to back within a material, so that the depth test saves shading.
    std::ranges::sort(_items, [](const DrawItem& a, const DrawItem& b) {
        // The queue comes first because DrawRange keeps this order within its range. Blended
        // ranges are sorted again there, farthest first.
        if (a.material->state.queue != b.material->state.queue)
            return a.material->state.queue < b.material->state.queue;
        if (a.material->SortId() != b.material->SortId()) return a.material->SortId() < b.material->SortId();
        if (a.distance != b.distance) return a.distance < b.distance;
        // The parts of one mesh at one distance in the order of its indices.
        if (a.renderer != b.renderer) return std::less<>()(a.renderer, b.renderer);
        return a.firstIndex < b.firstIndex;
    });
}

// Draws the gathered items for one camera. The stages rely on what earlier ones left behind, above
// all the depth copy, which must be made before the view model clears the depth.
void RenderFrame::RenderCamera(Camera& view) {
    camera = &view;
    // A view of 1920 by 1080 at scale 0.75 is drawn at 1440 by 810. Fractions are cut off, and the
    // floor of one pixel keeps a tiny view from asking for an empty texture.
    const Int2 size = glm::max(Int2(Vec2(view.PixelSize()) * Lighting::Pipeline().renderScale), Int2(1));
    // Kept by camera from frame to frame, because the anti-aliasing history lives here too.
    CameraTargets& targets = _targets[view.Id()];
    if (!targets.color) {
        targets.color = std::make_shared<RenderTexture>(size, TextureFormat::Rgba16Float, true);
        targets.color->name = "_CameraColor";
        targets.depthCopy = std::make_shared<RenderTexture>(size, TextureFormat::Depth);
        targets.depthCopy->name = "_CameraDepthTexture";
        // Blending two depths across an edge would give a depth at which there is no surface.
        targets.depthCopy->filter = FilterMode::Point;
    }
    targets.color->Resize(size);
    targets.depthCopy->Resize(size);
    cameraColor = targets.color.get();

    RunFeatures(RenderEvent::BeforeRendering);
    Light* const sun = Light::Sun();
    // This must be false when there is no sun, as the lines below dereference it whenever shadows
    // are on.
    const bool shadows = SunShadowsOn(sun);
    // Shaders that declare them leave the shadow lookups out while no map is drawn, and the choice of cascade while
    // the map holds one.
    Shader::SetKeyword("_NO_SUN_SHADOWS", !shadows);
    Shader::SetKeyword("_ONE_SUN_CASCADE", shadows && Lighting::Pipeline().shadowCascades <= 1);
    Shader::SetKeyword("_HARD_SUN_SHADOWS", shadows && !SoftSunShadows(*sun));
    if (shadows) {
        RenderShadows(view, *sun);
    } else {
        // Gives the shaders something to bind in place of the maps that were not drawn.
        BindShadowDefaults();
    }
    SetCameraGlobals(view, view.fieldOfView);
    // The w of 1 makes it a point, which DrawIndexed needs to tell a position from a direction.
    viewer = Vec4(view.Owner().Position(), 1.0f);

    BindTarget(cameraColor);
    // With other clear flags the picture starts out as colors::clear, and Present later blends it
    // over what its target already holds.
    const Color clear = view.clearFlags == ClearFlags::SolidColor ? view.background.Linear()
                        : view.clearFlags == ClearFlags::Skybox   ? Lighting::Scene().fogColor.Linear()
                                                                  : colors::clear;
    glClearColor(clear.r, clear.g, clear.b, clear.a);
    glDepthMask(GL_TRUE);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    glStencilMask(0xff);
    glClearStencil(0);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);

    DrawRange(INT32_MIN, RenderQueue::decal, false, false);
    RunFeatures(RenderEvent::AfterOpaque);
    DrawDecalsAndSky(targets);
    RunFeatures(RenderEvent::AfterSky);
    // This range starts where the decals' range ends, so an item falls into exactly one of them.
    DrawRange(RenderQueue::transparent - 500, INT32_MAX, false, true);
    DebugDraw::Render(*this);
    RunFeatures(RenderEvent::AfterTransparents);
    DrawViewModel(targets);
    RunFeatures(RenderEvent::BeforePostProcess);
    Present(targets);
    RunFeatures(RenderEvent::AfterPostProcess);
    // GetCamera dereferences this, so a RenderContext is of use only while its camera is being
    // drawn.
    camera = nullptr;
}

// Draws pass 0 of the items in a queue range, either the view model's or the rest. The pointers go
// into the item list, which must not change meanwhile.
void RenderFrame::DrawRange(int minQueue, int maxQueue, bool viewModel, bool backToFront) {
    std::vector<const DrawItem*> chosen;
    for (const DrawItem& item : _items) {
        if (item.shadows == ShadowCasting::ShadowsOnly || !InRange(item.material->state, minQueue, maxQueue)) continue;
        // When the layer does not exist its number is negative, no item matches, and everything
        // belongs to the ordinary scene.
        if ((item.layer == _viewModelLayer) != viewModel) continue;
        chosen.push_back(&item);
    }
    if (backToFront) {
        // Stable, so items at equal distance keep the order from Gather. The blended parts of one
        // mesh share one distance and so stay in index order.
        std::ranges::stable_sort(chosen, [](const DrawItem* a, const DrawItem* b) {
            if (a->material->state.queue != b->material->state.queue)
                return a->material->state.queue < b->material->state.queue;
            return a->distance > b->distance;
        });
    }
    for (const DrawItem* item : chosen) Draw(*item, 0);
}

void RenderFrame::DrawDecalsAndSky(CameraTargets& targets) {
    // Decals read the depth of the opaque scene, which cannot be sampled while it is attached: copy it.
    CopyDepth(*targets.depthCopy);
    Shader::SetGlobalTexture("_CameraDepthTexture", targets.depthCopy);
    DrawRange(RenderQueue::decal, RenderQueue::transparent - 500, false, false);
    if (camera->clearFlags != ClearFlags::Skybox) return;
    const MaterialPtr& sky = Lighting::Scene().skybox ? Lighting::Scene().skybox : _skyMaterial;
    if (sky) DrawFullScreen(*sky, 0, nullptr);
}

void RenderFrame::DrawViewModel(CameraTargets& targets) {
    // Reset first: the depth texture lasts from frame to frame, and Present must not pass on an
    // old one.
    targets.viewModelDrawn = false;
    if (_viewModelLayer < 0) return;
    const bool any = std::ranges::any_of(_items, [&](const DrawItem& item) { return item.layer == _viewModelLayer; });
    if (!any) return;
    // The view model has its own field of view, so the projection is swapped for these draws and
    // put back after them.
    SetCameraGlobals(*camera, camera->viewModelFieldOfView);
    glDepthMask(GL_TRUE);
    // Without this the view model would sink into nearby walls. The scene's depth is lost here,
    // but decals and post-processing read the copy made earlier.
    glClear(GL_DEPTH_BUFFER_BIT);
    DrawRange(INT32_MIN, RenderQueue::transparent - 500, true, false);
    DrawRange(RenderQueue::transparent - 500, INT32_MAX, true, true);
    SetCameraGlobals(*camera, camera->fieldOfView);
    // The view model moves with the camera, so the history must not be reprojected through the world where it lies.
    if (PostProcess::TemporalOn(*camera)) {
        if (!targets.viewModelDepth) {
            targets.viewModelDepth = std::make_shared<RenderTexture>(cameraColor->Size(), TextureFormat::Depth);
            targets.viewModelDepth->filter = FilterMode::Point;
        }
        // The texture may date from a frame with another render size, and CopyDepth needs both
        // sizes equal.
        targets.viewModelDepth->Resize(cameraColor->Size());
        CopyDepth(*targets.viewModelDepth);
        targets.viewModelDrawn = true;
    }
}

void RenderFrame::CopyDepth(RenderTexture& into) {
    // Each name binds its framebuffer when asked for, so take both before binding either.
    const GLuint from = cameraColor->Framebuffer(), to = into.Framebuffer();
    glBindFramebuffer(GL_READ_FRAMEBUFFER, from);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, to);
    const Int2 size = cameraColor->Size();
    // Depth and stencil together are the whole of the attachment, which a copy of the same size and format moves
    // as it is; depth alone would be redrawn through the depth test pixel by pixel. The copy's stencil is unused.
    glBlitFramebuffer(0, 0, size.x, size.y, 0, 0, size.x, size.y, GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT,
                      GL_NEAREST);
    // Binds the camera's target for reading and drawing alike, undoing the split made above.
    BindTarget(cameraColor);
}

void RenderFrame::Present(CameraTargets& targets) {
    onScreen = !camera->targetTexture;
    BindTarget(camera->targetTexture.get());
    if (_finalMaterial) {
        // The material is shared by all cameras, so the blend mode is set anew for each. A camera
        // that fills its background overwrites the target; any other is laid over it by its alpha.
        _finalMaterial->state.blend =
            camera->clearFlags == ClearFlags::Skybox || camera->clearFlags == ClearFlags::SolidColor
                ? BlendMode::Off
                : BlendMode::Premultiplied;
        _post.Render(*this, *camera,
                     {targets.color, targets.depthCopy, targets.viewModelDrawn ? targets.viewModelDepth : nullptr},
                     targets.history, *_finalMaterial);
    }
}

void RenderFrame::RunFeatures(RenderEvent event) {
    for (const auto& feature : Lighting::Pipeline().features) {
        if (!feature || !feature->isActive || feature->event != event) continue;
        if (!feature->created) {
            // Set before the call, so Create is tried once and not again every frame should it
            // fail.
            feature->created = true;
            Log::Guarded("Renderer", [&] { feature->Create(); });
        }
        RenderContext context(*this);
        Log::Guarded("Renderer", [&] { feature->Execute(context); });
        // The feature may have bound another target, and the next stage expects the camera's.
        // After post-processing the final target is left alone.
        if (event != RenderEvent::AfterPostProcess) BindTarget(cameraColor);
    }
}

// Publishes the values that shaders share for one view. It runs again for the view model with
// another field of view; the frame number is the same, so the jitter is too.
void RenderFrame::SetCameraGlobals(const Camera& view, float fieldOfView) {
    const Mat4 viewMatrix = view.ViewMatrix();
    Mat4 projection = view.ProjectionMatrix(fieldOfView);
    // Temporal anti-aliasing gathers a pixel's samples from a different spot within it each frame.
    if (PostProcess::TemporalOn(view) && cameraColor)
        projection = PostProcess::Jittered(projection, cameraColor->Size(), Time::FrameCount());
    Shader::SetGlobalMatrix("rf_MatrixV", viewMatrix);
    Shader::SetGlobalMatrix("rf_MatrixP", projection);
    Shader::SetGlobalMatrix("rf_MatrixVP", projection * viewMatrix);
    // Inverts the jittered matrix, so positions rebuilt from depth match the picture as it was
    // drawn.
    Shader::SetGlobalMatrix("rf_MatrixInvVP", glm::inverse(projection * viewMatrix));
    Shader::SetGlobalVector("rf_CameraPos", Vec4(view.Owner().Position(), 1.0f));
    Shader::SetGlobalVector("rf_ProjectionParams", Vec4(view.nearClip, view.farClip, 0.0f, 0.0f));
    const float t = Time::Now();
    // At 40 seconds this is (2, 40, 80, 120).
    Shader::SetGlobalVector("_Time", Vec4(t / 20.0f, t, t * 2.0f, t * 3.0f));

    const Environment& scene = Lighting::Scene();
    const Light* sun = Light::Sun();
    // Without a sun the direction is still of unit length, so shaders can use it as usual; the
    // black colour keeps it from adding light.
    const Vec3 towardsSun = sun ? -sun->Owner().Forward() : Normalized(Vec3(0.3f, 1.0f, 0.2f));
    const Color sunColor = sun ? sun->color.Linear() * sun->intensity : colors::black;
    Shader::SetGlobalVector("rf_SunDirection", Vec4(towardsSun, 0.0f));
    Shader::SetGlobalVector("rf_SunColor", Vec4(sunColor.Rgb(), 1.0f));
    Shader::SetGlobalVector("rf_AmbientSky", scene.ambientSky.Linear().Rgba() * scene.ambientIntensity);
    Shader::SetGlobalVector("rf_AmbientEquator", scene.ambientEquator.Linear().Rgba() * scene.ambientIntensity);
    Shader::SetGlobalVector("rf_AmbientGround", scene.ambientGround.Linear().Rgba() * scene.ambientIntensity);
    Shader::SetGlobalVector("rf_FogColor", scene.fogColor.Linear().Rgba());
    // Fog that is switched off is sent as density zero.
    Shader::SetGlobalVector("rf_FogParams", Vec4(scene.fog ? scene.fogDensity : 0.0f, 0.0f, 0.0f, 0.0f));
    Shader::SetGlobalVector("rf_ReflectionParams",
                            Vec4(scene.reflection ? 1.0f : 0.0f, scene.reflectionIntensity, 0.0f, 0.0f));
    // Without a reflection the global keeps the cube set before; the zero in the first component
    // above tells shaders there is none.
    if (scene.reflection) Shader::SetGlobalTexture("rf_ReflectionCube", scene.reflection);
    const Int2 size = cameraColor ? cameraColor->Size() : view.PixelSize();
    // The last two components are the size of one pixel: at 1440 by 810, 1/1440 and 1/810.
    Shader::SetGlobalVector("rf_ScreenParams", Vec4(size.x, size.y, 1.0f / size.x, 1.0f / size.y));
}

}  // namespace rf
