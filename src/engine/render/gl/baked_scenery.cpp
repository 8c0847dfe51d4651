/*
 * Bakes the sun shadows and the occlusion volume of the static batches and passes both to a view.
 * Refresh compares the batches and shadow inputs with those of the last bake: other batches lead
 * to Measure, BakeOcclusion and BakeShadows in this order, another sun or size to BakeShadows
 * alone. Both bakes rely on the boxes from Measure. The occlusion texture's presence also marks
 * whether there is anything to offer.
 */
#include "engine/render/gl/baked_scenery.h"

#include "engine/render/gl/draw_item.h"
#include "engine/render/gl/gl_device.h"
#include "engine/render/gl/scene_light.h"
#include "engine/render/occlusion_volume.h"
#include "engine/render/roster.h"
#include "engine/render/static_batch.h"

#include <algorithm>

namespace kovar {
namespace {

template <class Visit>
void ForEachCell(Visit visit) {
    for (StaticBatch* batch : Roster<StaticBatch>::All()) {
        std::ranges::for_each(batch->Cells(), visit);
    }
}

} // namespace

bool BakedScenery::Refresh(const SceneLight& light, int shadowSize) {
    const auto batches = Roster<StaticBatch>::All();
    const bool sameBatches = std::ranges::equal(batches, _batches, {}, &StaticBatch::Identity);
    const ShadowInputs inputs{light.SunCastsShadows() ? std::optional(light.ToSun()) : std::nullopt, shadowSize};
    // With the same batches and an empty lit area, a new sun or size changes nothing, so there is
    // nothing to bake.
    if (sameBatches && (inputs == _shadowInputs || !Exists())) {
        return false;
    }
    if (!sameBatches) {
        Measure();
        BakeOcclusion();
    }
    // Must be stored before BakeShadows, which reads the sun and the size from here.
    _shadowInputs = inputs;
    if (Exists()) {
        BakeShadows();
    }
    return Exists();
}

void BakedScenery::Measure() {
    _batches.clear();
    _litArea = {};
    _casters = {};
    for (StaticBatch* batch : Roster<StaticBatch>::All()) {
        Bounds casters;
        for (const StaticCell& cell : batch->Cells()) {
            casters.Include(cell.CastsShadows ? cell.Shape.LocalBounds() : Bounds());
        }
        _batches.push_back(batch->Identity());
        // A batch that names no lit area of its own counts as lighting the box of its shadow
        // casters.
        _litArea.Include(batch->LitArea.IsEmpty() ? casters : batch->LitArea);
        _casters.Include(casters);
    }
}

void BakedScenery::BakeOcclusion() {
    _occlusion.reset();
    if (_litArea.IsEmpty()) {
        return;
    }
    OcclusionVolume volume(_litArea);
    ForEachCell([&](const StaticCell& cell) {
        if (cell.Look.Blend == BlendMode::Opaque && !cell.Look.IsDecal) {
            volume.Add(cell.Shape.Data());
        }
    });
    _occlusionExtent = volume.Extent();
    _occlusionCell = volume.CellSize();

    const glm::ivec3 counts = volume.Counts();
    _device.Bind(TextureSlot::Upload, _occlusion.emplace(GlKind::Texture, _device), GL_TEXTURE_3D);
    glTexImage3D(GL_TEXTURE_3D, 0, GL_RGBA8, counts.x, counts.y, counts.z, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                 volume.Texels().data());
    SetSampling(GL_TEXTURE_3D, GL_LINEAR, GL_LINEAR);
}

void BakedScenery::BakeShadows() {
    constexpr float margin = 1;
    // Without a sun the map is still begun, so that Offer has one to bind, but no cell is drawn
    // into it. Up only serves as a valid direction.
    const Vec3 toSun = _shadowInputs.ToSun.value_or(Axis::Up);
    const Rect area = ShadowMap::Footprint({_litArea.Min - margin, _litArea.Max + margin}, toSun);
    // The footprint covers just the lit area, but the height range must also take in casters above
    // or below it: lit up to 10 and casters up to 30 give a top of 31.
    Bounds all = _litArea;
    all.Include(_casters);
    _shadows.Begin(_device, _shadowInputs.Size, area, all.Min.y - margin, all.Max.y + margin, toSun);
    ForEachCell([this](const StaticCell& cell) {
        if (cell.CastsShadows && _shadowInputs.ToSun) {
            SubmitShadow(
                _device,
                {.Placed = {&cell.Shape}, .Look = &cell.Look, .SubmeshCount = cell.Shape.Data().Submeshes.size()});
        }
    });
}

void BakedScenery::Offer(ViewUniforms& view) const {
    _device.Bind(TextureSlot::SceneryShadow, _shadows.DepthTexture());
    view.ToSceneryShadow = _shadows.WorldToMap();
    view.ShadowTexels.x = _shadows.TexelInUv();
    view.ShadowTexels.z = _shadows.TexelInMetres();

    _device.Bind(TextureSlot::Occlusion, *_occlusion, GL_TEXTURE_3D);
    // Scale and offset together give (p - Min) / Size. With Min 10 and Size 40, p = 30 becomes
    // 0.75 - 0.25 = 0.5.
    view.OcclusionScale = {1.0f / _occlusionExtent.Size(), _occlusionCell};
    view.OcclusionOffset = {-_occlusionExtent.Min / _occlusionExtent.Size(), 0};
}

} // namespace kovar
