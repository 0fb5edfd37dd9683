// SPDX-License-Identifier: GPL-3.0-or-later
// The Polygons test: a random polygon (or, with two points, a line) in a
// random colour, only looked at: nothing is answered, scored or recorded.
#include "domain/kind.h"

namespace esp {

namespace {

class PolygonsKind final : public TestKind {
public:
    constexpr PolygonsKind()
        : TestKind({SHAPES, QT_TRANSLATE_NOOP("esp::TestKind", "SHAPES"), "", "mnuShapes",
                    QT_TRANSLATE_NOOP("esp::Menu", "&Polygons"), Answer::None,
                    ItemDrawing::Polygon}) {}
};

} // namespace

const TestKind& polygonsKind() {
    static const PolygonsKind kind;
    return kind;
}

} // namespace esp
