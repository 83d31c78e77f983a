/*
 * Reads named pictures made of glyph rows from a text source, checking rows as they arrive and the
 * whole set at the end, and finds them by name.
 */
#include "pixel_template.h"

#include <stdexcept>

#include "ink_canvas.h"
#include "text_source.h"

namespace asset_gen {

namespace {

bool known_glyphs(const std::string& row) {
  Ink ink{};
  for (const char glyph : row) {
    if (glyph != '.' && !glyph_ink(glyph, ink)) return false;
  }
  return true;
}

}  // namespace

TemplateSet read_templates(const std::filesystem::path& path) {
  TemplateSet set;
  PixelTemplate* current = nullptr;
  for (const auto& line : read_source(path)) {
    if (line.text.front() == '[' && line.text.back() == ']') {
      const auto name = line.text.substr(1, line.text.size() - 2);
      if (set.count(name) != 0) fail_at(path, line.number, "template defined twice: " + name);
      // Rows that follow go to this template until the next [name] line.
      current = &set[name];
    } else if (current == nullptr) {
      fail_at(path, line.number, "picture rows before the first [name]");
    } else if (current->height() > 0 && static_cast<int>(line.text.size()) != current->width()) {
      // A template's first row sets its width; the height test above lets that row through.
      fail_at(path, line.number, "row width differs from the first row");
    } else if (!known_glyphs(line.text)) {
      fail_at(path, line.number, "unknown glyph in " + line.text);
    } else {
      current->rows.push_back(line.text);
    }
  }
  // A [name] line followed directly by another, or by the end, leaves no rows, which shows only
  // once reading is over.
  for (const auto& [name, picture] : set) {
    if (picture.height() == 0)
      throw SourceError(path.string() + ": template " + name + " has no rows");
  }
  return set;
}

const PixelTemplate& template_named(const TemplateSet& set, const std::string& name) {
  const auto it = set.find(name);
  if (it == set.end()) throw std::out_of_range("no pixel template " + name);
  return it->second;
}

}  // namespace asset_gen
