#pragma once

#include <filesystem>
#include <map>
#include <string>
#include <vector>

namespace asset_gen {

// A small picture written as text, one character per pixel; '.' leaves a pixel untouched.
struct PixelTemplate {
  std::vector<std::string> rows;

  int width() const { return rows.empty() ? 0 : static_cast<int>(rows[0].size()); }
  int height() const { return static_cast<int>(rows.size()); }
  char at(int x, int y) const { return rows[y][x]; }
};

using TemplateSet = std::map<std::string, PixelTemplate>;

// Reads "[name]" headers each followed by the rows of its picture, all of one width, in the
// glyphs of glyph_ink().
TemplateSet read_templates(const std::filesystem::path& path);

// Throws std::out_of_range naming the template when it is missing.
const PixelTemplate& template_named(const TemplateSet& set, const std::string& name);

}  // namespace asset_gen
