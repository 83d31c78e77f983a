#pragma once

#include <string>

#include "creature_sheet.h"

namespace asset_gen {

// The 16 x 16 gem that stands for a colour, from the "gem" template in that colour's palette.
Image draw_colour_icon(const ArtSources& art, const std::string& colour);
// The badge sheet of the League Challenge characters: 16 x 16 badges in kBadgeColumns columns,
// one shape a column ("badge_*" templates in kBadgeShapes order) and one colour a row (in
// kBadgeColours order). Frame n sits at column n % kBadgeColumns, row n / kBadgeColumns; frame 0
// means "no badge" and stays clear.
inline constexpr int kBadgeSize = 16;
inline constexpr const char* kBadgeShapes[] = {"round", "shield", "star",   "diamond",
                                               "drop",  "leaf",   "hexagon"};
inline constexpr int kBadgeColumns = 7;
inline constexpr const char* kBadgeColours[] = {"red", "blue", "green", "yellow", "white", "black"};
inline constexpr int kBadgeRows = 6;
Image draw_badge_sheet(const ArtSources& art);
// The 32 x 32 straw decoy of the battle's Substitute, from the "decoy" template.
Image draw_decoy(const ArtSources& art);
// The clone boss battle's pictures: the boss's 16 x 16 projectile in the black palette and
// Pirra's 32 x 32 shield bubble in the white one.
Image draw_kalvoth_projectile(const ArtSources& art);
Image draw_pirra_ball(const ArtSources& art);

// The item sheet of the bag and the shop: 32 x 32 icons in kItemColumns columns and kItemRows
// rows, frame n at column n % kItemColumns, row n / kItemColumns. Each frame an item shows paints
// an "item_*" template in that item's own palette; the other frames stay clear.
struct ItemIcon {
  int frame;
  const char* shape;    // the template, after "item_"
  const char* palette;  // the item palette
};
inline constexpr ItemIcon kItemIcons[] = {
    {0, "candy", "candy"},    {1, "vial", "attack"}, {2, "vial", "speed"},
    {3, "vial", "health"},    {4, "vial", "ap"},     {5, "vial", "pp"},
    {12, "letter", "letter"}, {13, "key", "key"},    {14, "page", "page"},
};
inline constexpr int kItemSize = 32;
inline constexpr int kItemColumns = 8;
inline constexpr int kItemRows = 2;
Image draw_item_sheet(const ArtSources& art);

}  // namespace asset_gen
