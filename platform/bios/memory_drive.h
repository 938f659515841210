// A drive held in memory, for tests: its bytes are open to inspection, and reads and writes can
// be made to fail, or writes to be lost while reporting success, sector by sector.
#pragma once

#include <set>
#include <vector>

#include "platform/bios/drive_backend.h"

namespace bios {

class MemoryDrive final : public DriveBackend {
 public:
  explicit MemoryDrive(uint64_t sectorCount, bool writable = true)
      : bytes_(sectorCount * disk::kSectorSize), writable_(writable) {}

  std::vector<uint8_t>& Bytes() { return bytes_; }
  uint8_t* SectorData(uint64_t sector) { return bytes_.data() + sector * disk::kSectorSize; }

  void FailReadsOf(uint64_t sector) { failingReads_.insert(sector); }
  void FailWritesOf(uint64_t sector) { failingWrites_.insert(sector); }
  void LoseWritesOf(uint64_t sector) { lostWrites_.insert(sector); }
  void Heal() { failingReads_.clear(); failingWrites_.clear(); lostWrites_.clear(); }

  int ReadCount() const { return reads_; }
  int WriteCount() const { return writes_; }

  uint64_t SectorCount() const override { return bytes_.size() / disk::kSectorSize; }
  bool IsWritable() const override { return writable_; }
  disk::BiosStatus Read(uint64_t sector, disk::SectorBytes buffer) override;
  disk::BiosStatus Write(uint64_t sector, disk::ConstSectorBytes buffer) override;

 private:
  std::vector<uint8_t> bytes_;
  bool writable_;
  std::set<uint64_t> failingReads_, failingWrites_, lostWrites_;
  int reads_ = 0, writes_ = 0;
};

}  // namespace bios
