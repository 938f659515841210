/*
 * Finds the data file along a search path and reads one fixed-size block from it. Neither function
 * throws for a missing file; the result tells the caller what happened.
 */
#include "tools/tarnof/data_file.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <system_error>
#include <vector>

namespace tarnof {

namespace {

// The error_code overload makes a folder that cannot be examined count as no match, so the search
// goes on.
bool IsDataFile(const std::filesystem::path& candidate) {
  std::error_code error;
  const auto status = std::filesystem::status(candidate, error);
  return !error && std::filesystem::exists(status) && !std::filesystem::is_directory(status);
}

}  // namespace

std::optional<std::filesystem::path> FindDataFile(std::string_view path_variable) {
  // The current folder always comes first. "/bin::/opt" gives ".", "/bin", ".", "/opt", and an
  // empty value just "." twice.
  std::vector<std::filesystem::path> folders{"."};
  while (true) {
    const std::size_t colon = path_variable.find(':');
    const std::string_view entry = path_variable.substr(0, colon);
    folders.emplace_back(entry.empty() ? std::string_view(".") : entry);
    if (colon == std::string_view::npos) break;
    path_variable.remove_prefix(colon + 1);
  }
  for (const auto& folder : folders) {
    auto candidate = folder / kDataFileName;
    if (IsDataFile(candidate)) return candidate;
  }
  return std::nullopt;
}

BlockRead ReadBootCodeBlock(const std::filesystem::path& file, Variant variant) {
  BlockRead read;
  std::FILE* stream = std::fopen(file.c_str(), "rb");
  if (stream == nullptr) {
    read.Detail = file.string() + ": " + std::strerror(errno);
    return read;
  }
  // Variant 3 starts at 3 * 448 = 1344 and ends at byte 1791.
  const long offset = static_cast<long>(static_cast<int>(variant) * kBlockSize);
  std::size_t got = 0;
  if (std::fseek(stream, offset, SEEK_SET) == 0) {
    got = std::fread(read.Block.data(), 1, read.Block.size(), stream);
  }
  // errno is saved before fclose, which may change it.
  const int error = std::ferror(stream) ? errno : 0;
  std::fclose(stream);
  if (got == kBlockSize) {
    read.Result = BlockReadResult::Ok;
    return read;
  }
  read.Result = BlockReadResult::TooShort;
  // Drops a partly read block, so no fragment reaches the caller.
  read.Block.fill(0);
  read.Detail = file.string() + ": " +
                (error != 0 ? std::string(std::strerror(error))
                            : "block " + std::to_string(static_cast<int>(variant)) + " needs bytes " +
                                  std::to_string(offset) + " to " +
                                  std::to_string(offset + static_cast<long>(kBlockSize) - 1) +
                                  ", the file ends before");
  return read;
}

}  // namespace tarnof
