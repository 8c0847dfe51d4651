/*
 * Draws a frame for one camera: it gathers the light, sets up the view, sorts what may be seen
 * into queues, and then submits moving shadows, opaque things, the sky and transparent things.
 * Scenery cells are tested against the frustum and the occluders, renderers against the frustum
 * and, if they cast, the shadow area. Both end up in one list of items, to which the queues refer
 * by index. The light, viewpoint, frustum and shadow area are shared by most of the steps and must
 * be set, in that order, before anything is collected.
 */
#include "engine/render/gl/scene_pass.h"

#include "engine/render/camera.h"
#include "engine/render/effect_materials.h"
#include "engine/render/gl/gl_device.h"
#include "engine/render/roster.h"
#include "engine/render/static_batch.h"
#include "engine/render/surfaces.h"
#include "engine/scene/time.h"

#include <algorithm>

namespace kovar {
namespace {

/// How far below a moving thing its shadow is looked for.
constexpr float ShadowDrop = 2.5f;
/// How far above and below the camera moving things cast shadows.
constexpr float ShadowHeights = 40;

// Stretches a box along the sunlight until its top has sunk by its own height and ShadowDrop. A
// box 2 high with a toSun.y of 0.5 is shifted by -9 times toSun, which is 4.5 down. The sun must
// stand above the horizon; callers make sure of it by checking first that the shadow area isn't
// empty.
Bounds WithShadow(Bounds box, Vec3 toSun) {
    const Vec3 fall = toSun * (-(box.Size().y + ShadowDrop) / toSun.y);
    box.Include({box.Min + fall, box.Max + fall});
    return box;
}

// Gives null for an item without a source and for an index outside the table; DrawOne then lights
// the item in the usual way.
const Texture* LightmapOf(const DrawItem& item) {
    const std::vector<LightmapEntry>& table = Lighting::Current().Lightmaps;
    const int index = item.Source ? item.Source->LightmapIndex : -1;
    return index >= 0 && index < std::ssize(table) ? table[index].ColorTexture.get() : nullptr;
}

} // namespace

void ScenePass::Draw(const Camera& camera, const Framebuffer& target, const RenderQuality& quality,
                     std::span<Renderer* const> only) {
    const bool inStudio = !only.empty();
    inStudio ? _light.GatherStudio(camera) : _light.GatherScene(camera);
    // The light must be gathered by now, since the baked shadows are refreshed from it. A studio
    // picture leaves the scenery alone.
    const bool justBaked = !inStudio && _scenery.Refresh(_light, quality.SceneryShadowSize);

    ViewUniforms view = _light.Uniforms();
    const Mat4 projection = camera.ProjectionMatrix(static_cast<float>(target.Size.x) / target.Size.y);
    view.ViewProjection = projection * camera.ViewMatrix();
    // Takes the corners of the near plane back into view space and keeps the largest distance from
    // the eye. PlaceOccluders uses it as the radius within which the near plane could cut into a
    // box.
    _nearReach = 0;
    for (const Vec2 corner : {Vec2(-1, -1), Vec2(-1, 1), Vec2(1, -1), Vec2(1, 1)}) {
        const Vec4 onNearPlane = glm::inverse(projection) * Vec4(corner, -1, 1);
        _nearReach = std::max(_nearReach, glm::length(Vec3(onNearPlane) / onNearPlane.w));
    }
    _quality = quality;
    // A picture of a model shows all of it; a scope brings the distant near.
    const float zoom = camera.Orthographic ? 1
                                           : std::tan(glm::radians(30.f)) /
                                                 std::tan(glm::radians(std::clamp(camera.FieldOfView, 1.f, 179.f) / 2));
    // Distances are divided by the zoom when detail is chosen. A field of view of 60 degrees gives
    // 1; one of 20 gives 0.577 / 0.176, about 3.3, so a thing 100 away counts as 30 away. The
    // studio's huge zoom brings everything down to almost no distance, and so to full detail.
    _viewpoint = {camera.Object().Position(), camera.Object().Rotation(), inStudio ? 1e6f : zoom};
    _frustum = Frustum(view.ViewProjection);
    _viewProjection = view.ViewProjection;
    _usesScenery = !inStudio && _scenery.Exists();
    // An orthographic view has no single eye. Moving the point back by the far distance makes the
    // shader's directions towards it nearly parallel.
    view.Eye = {_viewpoint.Position - camera.Object().Forward() * (camera.Orthographic ? camera.FarClip : 0), 1};
    PlaceShadowArea(camera);

    _items.clear();
    _opaque.clear();
    _transparent.clear();
    _casters.clear();
    _shadowBoxes.clear();
    // The empty mask makes CollectScenery return at once, so a studio picture has no scenery.
    CollectScenery(inStudio ? LayerMask() : camera.CullingMask, camera);
    for (Renderer* renderer : inStudio ? only : Roster<Renderer>::All()) {
        if (camera.CullingMask.Contains(renderer->Object().GetLayer())) {
            Collect(*renderer);
        }
    }

    // After a bake the map is made even without casters, because WarmUp then draws with variants
    // that read it. This also has to come before SetView, as it fills in the view's shadow matrix
    // and texel sizes.
    if (!_casters.empty() || (justBaked && !_shadowArea.IsEmpty())) {
        DrawMovingShadows(view);
    }
    if (_usesScenery) {
        _scenery.Offer(view);
    }
    target.Enter();
    _device.SetView(view);
    Clear(camera);
    if (justBaked) {
        WarmUp();
    }
    // The sky comes after the opaque things, at nearly the farthest depth, so it is shaded just
    // where they left gaps. Transparent things blend with what is behind them and need both to be
    // there already.
    DrawQueue(_opaque);
    if (camera.Clear == ClearMode::Sky) {
        DrawSky(camera);
    }
    DrawQueue(_transparent);
}

// Places a square, seen along the sunlight, mostly ahead of the camera. A ShadowDistance of 40
// gives a side of 52 centred 16.8 ahead, and with a map of 1024 a texel is about 0.05 wide. If the
// area stays empty, ShadowShows turns down every caster.
void ScenePass::PlaceShadowArea(const Camera& camera) {
    _shadowArea = {};
    const float distance = Lighting::Current().ShadowDistance;
    if (_quality.MovingShadowSize > 0 && _light.SunCastsShadows() && distance > 0) {
        const float side = distance * 1.3f;
        const Vec3 ahead = _viewpoint.Position + camera.Object().Forward() * (distance * 0.42f);
        const Vec2 center = ShadowMap::Footprint({ahead, ahead}, _light.ToSun()).Min;
        // It moves by whole texels, or the shadows' edges would crawl.
        const float texel = side / _quality.MovingShadowSize;
        const Vec2 corner = glm::floor((center - side / 2) / texel) * texel;
        _shadowArea = {corner, corner + side};
    }
}

// Tests a cell as a whole first and passes on what was learnt, so that EnqueuePieces tests the
// single pieces just where the cell is partly out of view or partly covered. The occluders must be
// placed before the first test.
void ScenePass::CollectScenery(LayerMask layers, const Camera& camera) {
    if (layers == LayerMask()) {
        return;
    }
    PlaceOccluders(layers, camera);
    for (StaticBatch* batch : Roster<StaticBatch>::All()) {
        for (const StaticCell& cell : batch->Cells()) {
            const Bounds& box = cell.Shape.LocalBounds();
            if (!layers.Contains(cell.OnLayer) || !Shows(box, cell.DrawDistance)) {
                continue;
            }
            const OccluderDepth::Sight sight = _occluders.Test(box);
            if (sight != OccluderDepth::Sight::Hidden) {
                EnqueuePieces(cell, _frustum.Contains(box), sight == OccluderDepth::Sight::Clear);
            }
        }
    }
}

void ScenePass::PlaceOccluders(LayerMask layers, const Camera& camera) {
    const Vec3 eye = _viewpoint.Position;
    // A w of 0 marks a direction, for parallel sight lines, and a w of 1 a point from which they
    // spread.
    _occluders.Begin(_viewProjection, camera.Orthographic ? Vec4(-camera.Object().Forward(), 0) : Vec4(eye, 1));
    _nearOccluders.clear();
    for (StaticBatch* batch : Roster<StaticBatch>::All()) {
        if (!layers.Contains(batch->Object().GetLayer())) {
            continue;
        }
        batch->Cells();
        for (const JoinedOccluder& joined : batch->JoinedOccluders()) {
            // Where the near plane cuts into the boxes, or the eye is inside them, it sees through their faces.
            constexpr float margin = 0.05f;
            const Occluder& occluder = joined.Shape;
            const Bounds box =
                Bounds::Around({}, occluder.Size).Transformed(Compose(occluder.Center, occluder.Rotation));
            if (joined.DistanceFrom(eye) > _nearReach + margin && _frustum.MayShow(box)) {
                _nearOccluders.push_back({glm::distance(box.ClosestPoint(eye), eye), &occluder, box});
            }
        }
    }
    // From near to far, so that those hidden by others cost no more than a test.
    std::ranges::sort(_nearOccluders, {}, &PlacedOccluder::Distance);
    for (const PlacedOccluder& placed : _nearOccluders) {
        if (_occluders.MayShow(placed.Extent)) {
            // The coarser copies of the scenery may lie a little inside the box, and the depth is rounded.
            constexpr float rounding = 0.01f;
            // Divided by the zoom as in SceneryAtDistance, so that the shift is looked up on the
            // same scale as the copy being drawn.
            const float reach = placed.Shape->Reach(eye) / _viewpoint.Zoom;
            _occluders.Add(*placed.Shape, SceneryDetailShift(reach) + rounding);
        }
    }
    _occluders.Settle();
}

bool ScenePass::IsHidden(const Bounds& box) const {
    return _occluders.HidesAnything() && !_occluders.MayShow(box);
}

// Joins neighbouring visible pieces into runs, one draw call each. Say pieces 0, 1 and 3 are
// visible and 2 is hidden: if 2 has fewer triangles than TrianglesLikeADrawCall, one run covers 0
// to 3; otherwise there are two, 0 to 1 and 3 alone. The bounds in cell.Pieces are looked up by
// the submesh index of the chosen copy, so coarser copies must keep the order of the submeshes.
void ScenePass::EnqueuePieces(const StaticCell& cell, bool inView, bool inClearView) {
    const Mesh& shape = SceneryAtDistance(cell.Shape);
    const auto& pieces = shape.Data().Submeshes;
    // A gap of a few hidden triangles is drawn rather than paid for with another call.
    DrawItem run{.Placed = {&shape}, .Look = &cell.Look, .Extent = cell.Shape.LocalBounds(), .SubmeshCount = 0};
    size_t skipped = 0;
    for (size_t piece = 0; piece < pieces.size(); ++piece) {
        const size_t triangles = pieces[piece].size() / 3;
        if (triangles == 0) {
            continue;
        }
        if ((!inView && !_frustum.MayShow(cell.Pieces[piece])) || (!inClearView && IsHidden(cell.Pieces[piece]))) {
            // Hidden triangles count just after a run has begun; those before its first visible
            // piece are never part of it.
            skipped += run.SubmeshCount > 0 ? triangles : 0;
            continue;
        }
        if (run.SubmeshCount > 0 && skipped >= TrianglesLikeADrawCall) {
            Enqueue(run);
            run.SubmeshCount = 0;
        }
        if (run.SubmeshCount == 0) {
            run.Submesh = piece;
        }
        // This takes in the gap since the last visible piece as well: a run that began at 2 and
        // reaches piece 5 holds 4. As it grows at visible pieces alone, a run never ends in hidden
        // ones.
        run.SubmeshCount = piece + 1 - run.Submesh;
        skipped = 0;
    }
    if (run.SubmeshCount > 0) {
        Enqueue(run);
    }
}

// A renderer out of view is still collected if its shadow may be seen, and then goes to the
// casters alone. It is placed once for both uses, and not at all if neither applies. The submesh
// index found on the placed mesh is also used on the caster's coarser one, so detail levels must
// agree on the order of submeshes.
void ScenePass::Collect(Renderer& renderer) {
    const Bounds box = renderer.WorldBounds();
    const bool shows = Shows(box, renderer.DrawDistance);
    const bool casts = renderer.CastsShadows && ShadowShows(box);
    const PlacedMesh placed = shows || casts ? renderer.Place(_viewpoint) : PlacedMesh();
    if (!placed.Shape) {
        return;
    }
    // A shadow map's texels are centimetres wide: the coarsest copy of a mesh casts the same shadow.
    PlacedMesh caster = placed;
    if (const Mesh* full = renderer.SharedShape(); casts && full && !renderer.DetailLevels.empty()) {
        // The tiny zoom makes the thing count as enormously far away, the opposite of the studio's
        // zoom.
        caster.Shape = &renderer.AtDistance(*full, {.Position = _viewpoint.Position, .Zoom = 1e-6f});
    }
    const auto& submeshes = placed.Shape->Data().Submeshes;
    for (size_t submesh = 0; submesh < submeshes.size(); ++submesh) {
        if (submeshes[submesh].empty()) {
            continue;
        }
        const DrawItem item{placed, submesh, &renderer.MaterialFor(submesh), &renderer, box};
        if (shows) {
            renderer.NoteDrawn(Time::FrameCount());
            Enqueue(item);
        }
        // Transparent things and decals are drawn but leave no shadow.
        if (casts && item.Look->Blend == BlendMode::Opaque && !item.Look->IsDecal) {
            DrawItem shadow = item;
            shadow.Placed = caster;
            _casters.push_back(shadow);
            // These boxes are used as a set. DrawMovingShadows reorders the casters later, so a
            // box must not be matched to a caster by its index.
            _shadowBoxes.push_back(WithShadow(box, _light.ToSun()));
        }
    }
}

// Takes the last level whose distance has been reached, which is the right one as long as
// SceneryDetailLevels runs from near to far. Inside the box the distance is zero.
const Mesh& ScenePass::SceneryAtDistance(const Mesh& shape) const {
    const float distance =
        glm::distance(shape.LocalBounds().ClosestPoint(_viewpoint.Position), _viewpoint.Position) / _viewpoint.Zoom;
    const Mesh* chosen = &shape;
    for (const DetailLevel& level : SceneryDetailLevels) {
        if (distance >= level.Distance) {
            chosen = &shape.Coarser(level.Cell);
        }
    }
    return *chosen;
}

// A draw distance of zero or less means no limit. It is measured to the nearest point of the box
// and, unlike the choice of detail, takes no account of the zoom.
bool ScenePass::Shows(const Bounds& box, float drawDistance) const {
    const Vec3 eye = _viewpoint.Position;
    return _frustum.MayShow(box) && (drawDistance <= 0 || glm::distance(box.ClosestPoint(eye), eye) <= drawDistance);
}

// The test for an empty area has to come first: an area exists only with a sun that casts shadows,
// and WithShadow needs such a sun. The box is then tested together with its shadow, since a thing
// behind the camera can throw one into view.
bool ScenePass::ShadowShows(const Bounds& box) const {
    return !_shadowArea.IsEmpty() && !box.IsEmpty() &&
           !ShadowMap::Footprint(box, _light.ToSun()).Intersection(_shadowArea).IsEmpty() &&
           _frustum.MayShow(WithShadow(box, _light.ToSun()));
}

// Gives each item a sort key; smaller keys are drawn first. At a distance of 12 a figure gets
// -9988 and a wall 12, while ground whose top is at 3 gets 9997. Among the transparent a decal at
// 12 gets -10012 and a floating thing -12. The bands stay apart as long as distances are well
// below lastOfAll. An item with a skin must have a source, whose position is read here.
void ScenePass::Enqueue(const DrawItem& item) {
    // The ground hides nothing and is much hidden, so it goes last; what lies on a surface goes under all that floats.
    constexpr float lastOfAll = 1e4f;
    constexpr float flatness = 0.05f;
    const Vec3 eye = _viewpoint.Position;
    const Vec3 size = item.Extent.Size();
    // The parts of a skeleton follow one another, and so share one upload of their bones.
    const Vec3 center = item.Placed.Skin.empty() ? item.Extent.Center() : item.Source->Object().Position();
    const float distance = glm::distance(center, eye);
    if (item.Look->Blend == BlendMode::Opaque) {
        // Ground is what is lower than a twentieth of its shorter side: a slab of 20 by 30 counts
        // if it is less than 1 high.
        const bool isGround = size.y < flatness * std::min(size.x, size.z);
        // Figures come first, near to far: they share a shader, which then changes twice a frame and not at each one.
        const float band = item.Placed.Skin.empty() ? 0 : -lastOfAll;
        _opaque.push_back({isGround ? lastOfAll - item.Extent.Max.y : band + distance, _items.size()});
    } else {
        _transparent.push_back({-distance - (item.Look->IsDecal ? lastOfAll : 0), _items.size()});
    }
    _items.push_back(item);
}

void ScenePass::DrawMovingShadows(ViewUniforms& view) {
    // Whole metres keep the map's range of heights still while the camera bobs: an eye at 1.7 or
    // at 1.9 gives -39 to 41.
    const float height = std::floor(_viewpoint.Position.y);
    _movingShadows.Begin(_device, _quality.MovingShadowSize, _shadowArea, height - ShadowHeights,
                         height + ShadowHeights, _light.ToSun());
    // A depth map comes out the same in any order: the figures go together, and the shader changes once.
    std::ranges::partition(_casters, [](const DrawItem& caster) { return caster.Placed.Skin.empty(); });
    for (const DrawItem& caster : _casters) {
        SubmitShadow(_device, caster);
    }
    _device.Bind(TextureSlot::MovingShadow, _movingShadows.DepthTexture());
    view.ToMovingShadow = _movingShadows.WorldToMap();
    view.ShadowTexels.y = _movingShadows.TexelInUv();
    view.ShadowTexels.w = _movingShadows.TexelInMetres();
}

void ScenePass::Clear(const Camera& camera) {
    if (camera.Clear != ClearMode::Nothing) {
        const Color color = camera.Clear == ClearMode::Sky ? Lighting::Current().Sky.Horizon : camera.BackgroundColor;
        // glClear obeys the depth mask, so depth writing must be on or the old depths would stay.
        _device.Apply({.Depth = DepthMode::TestAndWrite});
        // Colours are stored multiplied by their alpha, so the background must be too: white at
        // half alpha is cleared to 0.5 in all four channels.
        glClearColor(color.R * color.A, color.G * color.A, color.B * color.A, color.A);
        glClear(GL_DEPTH_BUFFER_BIT | (camera.Clear == ClearMode::DepthOnly ? 0 : GL_COLOR_BUFFER_BIT));
    }
}

void ScenePass::DrawQueue(std::vector<Queued>& queue) {
    // Equal keys fall back on the item's index, so ties come out in the order of collection and
    // don't flicker.
    std::sort(queue.begin(), queue.end());
    for (const Queued& entry : queue) {
        DrawOne(_items[entry.Item]);
    }
}

// Picks the shader variant for one item. A lightmap replaces all computed light, and an unlit
// material goes without either. The costlier features, moving shadows and point lights, are
// switched on just for boxes that they can touch.
void ScenePass::DrawOne(const DrawItem& item) {
    unsigned features = FeaturesOf(item);
    SceneLight::PointLights points;
    if (const Texture* lightmap = LightmapOf(item)) {
        features |= ShaderFeature::Lightmapped;
        _device.Bind(TextureSlot::Second, *lightmap);
    } else if (!item.Look->Unlit) {
        const bool receives = !item.Source || item.Source->ReceivesShadows;
        features |= LitFeatures(receives);
        features |= receives && IsInMovingShadow(item.Extent) ? ShaderFeature::MovingShadows : 0;
        features |= _light.FindPointLights(item.Extent, points) ? ShaderFeature::PointLights : 0;
    }
    GlProgram& program = _device.Use(ShaderKind::Surface, features);
    program.SetFragmentValues(points);
    Submit(_device, program, item);
}

// What receives shadows looks up the scenery's shadow at each fragment; what doesn't gets a single
// lookup at each vertex. Without baked scenery neither has anything to read, and plain light
// remains.
unsigned ScenePass::LitFeatures(bool receivesShadows) const {
    using Feature = ShaderFeature;
    if (!receivesShadows) {
        return Feature::Lit | (_usesScenery ? Feature::SceneryPerVertex : 0);
    }
    const unsigned scenery = Feature::SceneryShadows | (_quality.SoftShadows ? Feature::SoftShadows : 0) |
                             (_quality.Occlusion ? Feature::Occlusion : 0);
    return Feature::Lit | (_usesScenery ? scenery : 0);
}

bool ScenePass::IsInMovingShadow(const Bounds& box) const {
    return std::ranges::any_of(_shadowBoxes, [&box](const Bounds& shadow) { return shadow.Intersects(box); });
}

// An orthographic camera keeps the horizon colour that Clear has laid down. Otherwise the dome and
// clouds are centred on the eye, so that moving about never brings them closer.
void ScenePass::DrawSky(const Camera& camera) {
    if (camera.Orthographic) {
        return;
    }
    _sky.Follow(Lighting::Current(), _light.ToSun(), _light.SunTint());
    const Mat4 aroundEye = Compose(_viewpoint.Position, {}, Vec3(camera.FarClip / 2));
    for (const DrawItem& item : {DrawItem{{&_sky.Dome, aroundEye}, 0, &_sky.DomeMaterial},
                                 DrawItem{{&_sky.Clouds, aroundEye}, 0, &_sky.CloudMaterial}}) {
        if (item.Placed.Shape->Data().TriangleCount() > 0) {
            Submit(_device, _device.Use(ShaderKind::Surface, FeaturesOf(item) | ShaderFeature::AtInfinity), item);
        }
    }
}

// A driver compiles a shader when something is first drawn with it. Drawing nothing with each variant that a fight will
// need moves those pauses to the moment when the scenery appears.
void ScenePass::WarmUp() {
    // All three corners are the same vertex, so the triangle has no area and covers no pixel, yet
    // the draw call is a real one.
    const Mesh nothing(MeshData{.Vertices = std::vector<Vertex>(1), .Submeshes = {{0, 0, 0}}});
    const auto draw = [&](const Material& look, unsigned features) {
        const DrawItem item{.Placed = {&nothing}, .Look = &look};
        Submit(_device, _device.Use(ShaderKind::Surface, features | FeaturesOf(item)), item);
    };
    _device.SetSkin({});
    // Must agree with what DrawOne would ask for: a combination that is missed here is compiled in
    // the middle of play.
    const unsigned moving = _shadowArea.IsEmpty() ? 0 : ShaderFeature::MovingShadows;
    for (const unsigned points : {0u, ShaderFeature::PointLights}) {
        for (const Surface surface : {Surface::Plain, Surface::Plaster}) {
            draw(*SurfaceMaterial(surface), points | LitFeatures(true));
            draw(*SurfaceMaterial(surface), points | LitFeatures(true) | moving);
        }
        draw({}, points | LitFeatures(false));
        draw({}, points | LitFeatures(false) | ShaderFeature::Skinned);
    }
    draw(*EffectMaterial(EffectShape::Glow, BlendMode::Alpha), 0);
    draw(*EffectMaterial(EffectShape::Glow, BlendMode::Additive), 0);
}

} // namespace kovar
