#pragma once

#include <cstdint>

// The USB fingerprint instrument's library. Every command answers non-zero for success; a status output
// (unsigned 16-bit unless said otherwise) then says what the instrument found. The instrument keeps one
// template store (entry 1 is the one enrolment uses) and three feature buffers, one per press.
// Here the instrument is simulated (see the Sim* functions at the end).
namespace Hexnet {

// The parameter table CmdReadParaTable fills: the module address is the 32-bit word at byte 8, the module
// password the one at byte 12; the rest is the instrument's.
constexpr int kParaTableBytes = 32;
constexpr int kParaTableAddressOffset = 8;
constexpr int kParaTablePasswordOffset = 12;
// A template as CmdReadCharDirect_xAlg gives it; the first 810 bytes are the template itself.
constexpr int kTemplateBufferBytes = 812;
constexpr int kTemplateBytes = 810;
// The address of a module that answers any address.
constexpr uint32_t kAnyAddress = 0xFFFFFFFFu;

// Image statuses of CmdGetRedressImage.
constexpr uint16_t kImageTaken = 0;
constexpr uint16_t kImageNoFinger = 4;   // nothing on the window
constexpr uint16_t kImageBlurred = 5;    // a finger that could not be read

int SetTimeOutValue(uint16_t milliseconds);
int CmdReadParaTable(uint8_t* table, uint16_t* status);
int CmdSetDeviceAddress(uint32_t address, uint16_t* status);
int CmdSetPsw(uint32_t password, uint16_t* status);
// Opens the instrument at that address with that password; non-zero = open.
int ConfigCommParameterUDisk(uint32_t address, uint32_t password);
int CmdDelChar(uint16_t entry, uint16_t* status);
int CmdGetRedressImage(int mode, uint16_t* status);
int CmdUpLoadRedressImage(int mode);
int CmdGenChar(uint32_t buffer, uint16_t* status);
int CmdMergeChar(uint16_t* first, uint16_t* second);
int CmdStoreChar(uint16_t entry, uint16_t* position, uint16_t* first, uint16_t* second);
int CmdReadCharDirect_xAlg(uint32_t entry, uint8_t* buffer, uint16_t* status);

} // namespace Hexnet
