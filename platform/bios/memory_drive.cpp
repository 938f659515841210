/*
 * Copies whole sectors between the caller's buffer and a vector, after counting the attempt and
 * checking the range and the sectors set to fail.
 */
#include "platform/bios/memory_drive.h"

#include <algorithm>

namespace bios {

disk::BiosStatus MemoryDrive::Read(uint64_t sector, disk::SectorBytes buffer) {
  ++reads_;
  if (sector >= SectorCount() || failingReads_.contains(sector)) return disk::BiosStatus::SectorNotFound;
  std::copy_n(SectorData(sector), disk::kSectorSize, buffer.begin());
  return disk::BiosStatus::Success;
}

disk::BiosStatus MemoryDrive::Write(uint64_t sector, disk::ConstSectorBytes buffer) {
  ++writes_;
  if (!writable_) return disk::BiosStatus::WriteProtected;
  if (sector >= SectorCount() || failingWrites_.contains(sector)) return disk::BiosStatus::SectorNotFound;
  // A lost write still reports success, so only a later read shows that the old bytes stayed.
  if (!lostWrites_.contains(sector)) std::copy(buffer.begin(), buffer.end(), SectorData(sector));
  return disk::BiosStatus::Success;
}

}  // namespace bios
