// Fuzzes the binary stream reader and everything that stands on it. A stream either reads or
// the reader throws std::runtime_error; what reads goes through the record codec of every save
// shape and through the writer. What the writer writes must read again and write to the same
// bytes; anything else is a finding.
#include <cstddef>
#include <cstdint>
#include <span>
#include <stdexcept>

#include "state/ClsData.h"
#include "state/NrbfReader.h"
#include "state/NrbfRecords.h"
#include "state/NrbfWriter.h"
#include "state/ShipRecords.h"

namespace {

using namespace starsail;

template <class F>
void Quietly(F&& f) {
    try {
        f();
    } catch (const std::runtime_error&) {
    } catch (const std::out_of_range&) {
    }
}

void Shapes(const NrbfDocument& d) {
    using R = NrbfRecords;
    Quietly([&] { R::ReadRecord<ClsData::PlaySettingStru>(d); });
    Quietly([&] { R::ReadRecord<ClsData::SoundSettingStru>(d); });
    Quietly([&] { R::ReadRecord<ClsData::PlayerInfoS>(d); });
    Quietly([&] { R::ReadRecord<ClsData::RoadInfoS>(d); });
    Quietly([&] { R::ReadRecord<ClsData::ShipLevelUPInfo>(d); });
    Quietly([&] { R::ReadRecord<ClsData::Enemy_Info>(d); });
    Quietly([&] { R::ReadRecordArray<ClsData::Enemy_Info>(d); });
    Quietly([&] { R::ReadRecordArray<ClsData::EndLessStru>(d); });
    Quietly([&] { R::ReadRecordArray<ClsData::ADInfoStru>(d); });
    Quietly([&] { R::ReadInt32Array(d); });
    Quietly([&] { R::ReadBoxedDouble(d); });
    Quietly([&] { R::ReadBoxedInt32(d); });
    Quietly([&] { R::ReadList<struShipPartsList>(d); });
    Quietly([&] { R::ReadList<struWeaponList>(d); });
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    NrbfDocument d;
    try {
        d = NrbfReader::Read(std::span(data, size));
    } catch (const std::runtime_error&) {
        return 0;
    }
    Shapes(d);
    std::vector<uint8_t> once;
    try {
        once = NrbfWriter::Write(d);
    } catch (const std::runtime_error&) {
        return 0;
    }
    // The writer's output is a stream of its own making: it reads, and writes back unchanged.
    const std::vector<uint8_t> twice = NrbfWriter::Write(NrbfReader::Read(once));
    if (twice != once) __builtin_trap();
    return 0;
}
