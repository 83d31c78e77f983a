#pragma once
// The save dictionary: its eight keys, its defaults, its checks and how it maps onto Globals.
#include <string>

#include "runtime/io/value.h"

namespace game {

class Globals;

constexpr const char* save_file_name = "vesling_tarnwick.save";

// The first file's contents: note that `options` holds no `fullscreen` key yet.
rt::Value default_save_dict();
// The persistent progress of `globals` under the save's keys.
rt::Value save_dict_from(const Globals& globals);
// True when `save` is a dictionary with all eight keys, each of the right type and in range;
// otherwise false with the first reason. Nothing read from a file touches game state before
// this has passed.
bool check_save(const rt::Value& save, std::string* reason = nullptr);
// Replaces each persistent table of `globals` whole with the save's; `save` must pass check_save.
void apply_save(const rt::Value& save, Globals& globals);

}  // namespace game
