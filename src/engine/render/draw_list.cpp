/*
 * Gathers triangles into shared vertex and index arrays, cut into batches that each cover a run of
 * indices with equal state. Both Add methods read the vertex count, call Extend, and only then
 * append their indices, since Extend starts a new batch at the current end of the index array.
 * Apart from that, visible lists are registered per engine by age and sorted anew at each call of
 * Visible.
 */
#include "engine/render/draw_list.h"

#include "engine/scene/per_engine.h"

#include <algorithm>

namespace kovar {
namespace {

struct VisibleDrawLists {
    std::vector<Handle<DrawList>> ByAge;
    std::vector<Handle<DrawList>> InOrder;
};

} // namespace

void DrawList::SetVisible(bool visible) {
    if (std::exchange(_visible, visible) == visible) {
        return;
    }
    auto& lists = EngineService<VisibleDrawLists>().ByAge;
    // Also drops handles of lists that are gone. A list shown again goes to the end and counts as
    // the newest.
    std::erase_if(lists, [this](const Handle<DrawList>& list) { return !list || list == this; });
    if (visible) {
        lists.emplace_back(this);
    }
}

std::span<const Handle<DrawList>> DrawList::Visible() {
    auto& [byAge, inOrder] = EngineService<VisibleDrawLists>();
    const auto order = [](const Handle<DrawList>& list) { return list->SortOrder; };
    inOrder.clear();
    for (const Handle<DrawList>& list : byAge) {
        if (list) {
            // upper_bound inserts behind equals, which keeps them by age: sort orders 1, 0, 1 come
            // out as the second, first and third list.
            inOrder.insert(std::ranges::upper_bound(inOrder, list->SortOrder, {}, order), list);
        }
    }
    return inOrder;
}

void DrawList::Clear() {
    _vertices.clear();
    _indices.clear();
    _batches.clear();
    _changed = true;
}

void DrawList::AddTriangles(const DrawState& state, std::span<const DrawVertex> vertices,
                            std::span<const std::uint32_t> indices) {
    // Must be read before Extend adds the vertices. With 10 vertices present, index 2 becomes 12.
    const auto base = static_cast<std::uint32_t>(_vertices.size());
    Extend(state, vertices, indices.size());
    for (const std::uint32_t index : indices) {
        _indices.push_back(base + index);
    }
}

void DrawList::AddQuads(const DrawState& state, std::span<const DrawVertex> vertices) {
    auto first = static_cast<std::uint32_t>(_vertices.size());
    // Rounds down: 7 vertices make one quad, and no index refers to the other three.
    const size_t quads = vertices.size() / 4;
    Extend(state, vertices, quads * 6);
    for (size_t quad = 0; quad < quads; ++quad, first += 4) {
        _indices.insert(_indices.end(), {first, first + 1, first + 2, first, first + 2, first + 3});
    }
}

void DrawList::Extend(const DrawState& state, std::span<const DrawVertex> vertices, size_t indexCount) {
    _vertices.insert(_vertices.end(), vertices.begin(), vertices.end());
    if (indexCount == 0) {
        return;
    }
    if (_batches.empty() || _batches.back().State != state) {
        _batches.push_back({state, static_cast<std::uint32_t>(_indices.size())});
    }
    _batches.back().IndexCount += indexCount;
    _changed = true;
}

} // namespace kovar
