#pragma once

#include <string>

namespace MeridLogic {

// Keeps device passwords out of the stored device list in clear. The scheme does not depend on the
// installation (a copied list stays readable): "v1:" followed by Base64 of an 8-byte random salt and the
// password XORed with a SHA-256 key stream over a fixed label, the salt and a block counter. It hides
// passwords from a casual look at the file; it is not encryption against someone with this source.
class PasswordScrambler
{
public:
    static std::string Scramble(const std::string& password);
    // Empty for text that is not a scrambled password.
    static std::string Unscramble(const std::string& scrambled);
};

} // namespace MeridLogic
