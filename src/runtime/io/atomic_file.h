#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace rt {

// File helpers for the save file and its copies. Each returns false (or nullopt) on failure and
// puts a message naming the path in *error when error is given; none of them throws.

// Replaces path with bytes so that a crash or error leaves either the old file or the new one,
// never a torn mix: the bytes go to a temporary file in the same folder, are flushed to disk,
// the previous file is copied to "<path>.bak", and the temporary is renamed over path. On
// failure path is untouched and the temporary is removed.
bool write_file_atomic(const std::string& path, std::string_view bytes,
                       std::string* error = nullptr);

// The whole content of a regular file, or nullopt when it is missing, unreadable or larger
// than max_bytes.
std::optional<std::string> read_file(const std::string& path, std::size_t max_bytes,
                                     std::string* error = nullptr);

// True when path names a regular file (following symbolic links).
bool file_exists(const std::string& path);

bool remove_file(const std::string& path, std::string* error = nullptr);

// Moves from to to, replacing a file already at to.
bool rename_file(const std::string& from, const std::string& to, std::string* error = nullptr);

// Copies the bytes of from to to, replacing to atomically as write_file_atomic does (without
// keeping a backup of to).
bool copy_file(const std::string& from, const std::string& to, std::string* error = nullptr);

}  // namespace rt
