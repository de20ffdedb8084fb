#pragma once

namespace geometry {

// What the layout for cutting reports beside moving the pieces.
struct CuttingLayoutResult {
    // Some cut or print piece lies outside the material (0, 0, width, height),
    // width after the machine cap: too wide, too tall, or mirrored out.
    bool AnyPieceOutsideMaterial = false;
};

} // namespace geometry
