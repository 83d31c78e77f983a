/*
 * Reads the palette source and builds the tables that turn inks into colours. read_palettes checks
 * each row and parses its shades, then colour_row or ramp_row spreads those few shades over all
 * the inks. The lookup functions at the end share find_palette, which throws when a name is
 * unknown.
 */
#include "palette.h"

#include <stdexcept>
#include <vector>

#include "text_source.h"

namespace asset_gen {

namespace {

constexpr Rgba kWhite{255, 255, 255, 255};

std::vector<Rgba> parse_shades(const std::vector<std::string>& words, std::size_t count,
                               const std::filesystem::path& path, int line) {
  // The row's kind and name come before the shades, so a row of five colours must have seven
  // words.
  if (words.size() != count + 2) {
    fail_at(path, line, words[0] + " rows take a name and " + std::to_string(count) + " colours");
  }
  std::vector<Rgba> shades;
  for (std::size_t i = 2; i < words.size(); ++i)
    shades.push_back(parse_hex_colour(words[i], path, line));
  return shades;
}

void set(Palette& palette, Ink ink, Rgba colour) {
  palette[static_cast<int>(ink)] = colour;
}

// Takes five shades from outline to accent and mixes the two inks the row does not list: the dark
// accent is the accent moved 40% towards the outline, the shine is the light shade moved 60%
// towards white.
Palette colour_row(const std::vector<Rgba>& s, Rgba eye, Rgba pupil) {
  Palette p{};
  set(p, Ink::kOutline, s[0]);
  set(p, Ink::kDark, s[1]);
  set(p, Ink::kMain, s[2]);
  set(p, Ink::kLight, s[3]);
  set(p, Ink::kAccent, s[4]);
  set(p, Ink::kAccentDark, mix(s[4], s[0], 0.4));
  set(p, Ink::kEye, eye);
  set(p, Ink::kPupil, pupil);
  set(p, Ink::kShine, mix(s[3], kWhite, 0.6));
  return p;
}

// Every ink falls on one of the four shades, so a ramp picture has four colours at most.
Palette ramp_row(const std::vector<Rgba>& s) {
  Palette p{};
  set(p, Ink::kOutline, s[0]);
  set(p, Ink::kDark, s[1]);
  set(p, Ink::kMain, s[2]);
  set(p, Ink::kLight, s[3]);
  set(p, Ink::kAccent, s[1]);
  set(p, Ink::kAccentDark, s[0]);
  set(p, Ink::kEye, s[3]);
  set(p, Ink::kPupil, s[0]);
  set(p, Ink::kShine, s[3]);
  return p;
}

const Palette& find_palette(const std::map<std::string, Palette>& table, const std::string& name,
                            const char* kind) {
  const auto it = table.find(name);
  if (it == table.end()) throw std::out_of_range(std::string("no ") + kind + " palette " + name);
  // The reference points into the table, so it is good only while the palette set lives and keeps
  // that entry.
  return it->second;
}

}  // namespace

Rgba parse_hex_colour(const std::string& word, const std::filesystem::path& path, int line) {
  if (word.size() != 7 || word[0] != '#') fail_at(path, line, "expected #rrggbb, got " + word);
  std::size_t used = 0;
  unsigned long value = 0;
  try {
    value = std::stoul(word.substr(1), &used, 16);
  } catch (const std::exception&) {
    // stoul throws when it finds no digits or the value is too large; zero sends both cases to the
    // check below.
    used = 0;
  }
  // stoul stops quietly at the first character that is not a hex digit: #12g456 uses two
  // characters, not six, and is refused.
  if (used != 6) fail_at(path, line, "expected #rrggbb, got " + word);
  // The casts keep the low eight bits: 0x336699 shifted by 8 is 0x3366, which leaves 0x66 for
  // green.
  return {static_cast<std::uint8_t>(value >> 16), static_cast<std::uint8_t>(value >> 8),
          static_cast<std::uint8_t>(value), 255};
}

PaletteSet read_palettes(const std::filesystem::path& path) {
  struct Row {
    std::string name;
    std::vector<Rgba> shades;
  };
  // Colour and item rows wait here until the whole source is read, because the eyes row they need
  // may come after them. Ramps take no eye colours and are built at once.
  std::vector<Row> colour_rows;
  std::vector<Row> item_rows;
  std::vector<Rgba> eyes;
  PaletteSet set;
  for (const auto& line : read_source(path)) {
    const auto words = split_words(line.text);
    if (words[0] == "colour") {
      auto shades = parse_shades(words, 5, path, line.number);
      colour_rows.push_back({words[1], std::move(shades)});
    } else if (words[0] == "item") {
      auto shades = parse_shades(words, 5, path, line.number);
      item_rows.push_back({words[1], std::move(shades)});
    } else if (words[0] == "ramp") {
      const auto shades = parse_shades(words, 4, path, line.number);
      // A later row with the same name replaces the earlier one.
      set.ramps[words[1]] = ramp_row(shades);
    } else if (words[0] == "eyes" && words.size() == 3) {
      eyes = {parse_hex_colour(words[1], path, line.number),
              parse_hex_colour(words[2], path, line.number)};
    } else {
      fail_at(path, line.number, "expected a colour, item, ramp or eyes row");
    }
  }
  if (eyes.empty()) fail_at(path, 1, "no eyes row");
  for (const auto& row : colour_rows)
    set.colours[row.name] = colour_row(row.shades, eyes[0], eyes[1]);
  for (const auto& row : item_rows) set.items[row.name] = colour_row(row.shades, eyes[0], eyes[1]);
  return set;
}

const Palette& colour_palette(const PaletteSet& set, const std::string& name) {
  return find_palette(set.colours, name, "colour");
}

const Palette& ramp_palette(const PaletteSet& set, const std::string& name) {
  return find_palette(set.ramps, name, "ramp");
}

const Palette& item_palette(const PaletteSet& set, const std::string& name) {
  return find_palette(set.items, name, "item");
}

}  // namespace asset_gen
