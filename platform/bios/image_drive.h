// A drive backed by an image file or a block device.
#pragma once

#include <memory>
#include <string>
#include <variant>

#include "platform/bios/drive_backend.h"

namespace bios {

struct OpenFailure {
  std::string Reason;  // the system's error, or what is wrong with the file
};

// Opens read-write unless readOnly; a file that can only be read opens write-protected.
std::variant<std::unique_ptr<DriveBackend>, OpenFailure> OpenImageDrive(const std::string& path, bool readOnly);

}  // namespace bios
