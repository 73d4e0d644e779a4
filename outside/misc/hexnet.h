#pragma once

#include <cstdint>
#include <string>
#include <vector>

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

// --- simulated instrument ---
// The instrument behind the functions above, for tests and for a workstation without one. It starts
// attached, with the address word 0xFFFFFFFF and the password word 0, and an empty template store.
// Image polls take the scripted statuses first; with no script left the finger follows the polls: it is
// laid on the window at a poll that finds none there (status 0) and lifted at the next poll (status 4);
// CmdDelChar, which begins every enrolment, starts with the finger lifted.
void SimReset();
void SimAttach(bool attached);
// The address and password words of the parameter table (the module answers only to these).
void SimSetParaTableWords(uint32_t address, uint32_t password);
uint32_t SimAddressWord();
uint32_t SimPasswordWord();
bool SimIsOpen();
uint16_t SimTimeOutValue();
// The finger laid on the window; its template follows from the seed alone.
void SimSetFinger(uint32_t seed);
// The template buffer (kTemplateBufferBytes) that three presses of the finger with that seed give.
std::vector<uint8_t> SimTemplateOf(uint32_t seed);
// Statuses for the next image polls, appended to what is left of the script.
void SimScriptImages(const std::vector<uint16_t>& statuses);
void SimRefuseUpload(bool refuse);
// CmdGenChar then answers with a non-zero status.
void SimRefuseFeature(bool refuse);
// CmdMergeChar then gives this first output instead of 100 (0 goes back to the normal merge).
void SimSetMergeFirstOutput(uint16_t first);
// CmdStoreChar then answers with non-zero outputs.
void SimRefuseStore(bool refuse);
bool SimEntryHoldsTemplate(uint16_t entry);
// The names of the functions called, in order, since the last reset or clear.
std::vector<std::string> SimCallLog();
void SimClearCallLog();

} // namespace Hexnet
