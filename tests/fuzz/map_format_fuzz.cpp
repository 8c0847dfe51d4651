// The input as a map file: read and checked, and if it passes, its picture drawn and its solids listed.

#include "content/maps/map_painter.h"
#include "engine/core/console.h"

using namespace kovar;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    Console::SetPrinting(false);
    MapDescription map;
    try {
        map = MapFormat::Parse({reinterpret_cast<const char*>(data), size}, "fuzz");
    } catch (const MapFormatError&) {
        return 0;
    }
    MeshBuilder mesh;
    MapPainter painter(mesh, map);
    MapSolids solids;
    AddScenery(map, &painter, &solids);
    AddSkyline(map, painter);
    return 0;
}
