#include "lobby/LobbyTest.h"
#include "lobby/parks/LocalCourt.h"

namespace hoplark {
namespace {

// The park's pictures for a court's cells are only held: no scene of ours has a park's own court yet, so the check is
// that a scene may list them and that they stay as written.
TEST_F(LobbyTest, AParksCourtPicturesLoadInTheirOrderWithTheirCells) {
    Load(R"(
- name: Court
  LocalCourt:
    webImages:
      - {cell: [0, 4], textureName: logo}
      - {cell: [2, 1], textureName: mascot}
)");
    RunFrames();
    const LocalCourt& court = On<LocalCourt>("Court");
    EXPECT_FALSE(court.court);
    ASSERT_EQ(court.webImages.size(), 2u);
    EXPECT_EQ(court.webImages[0].cell, Vec2(0, 4));
    EXPECT_EQ(court.webImages[0].textureName, "logo");
    EXPECT_EQ(court.webImages[1].cell, Vec2(2, 1));
    EXPECT_EQ(court.webImages[1].textureName, "mascot");
}

}  // namespace
}  // namespace hoplark
