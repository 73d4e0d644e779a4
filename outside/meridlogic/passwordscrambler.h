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

    // The same under an installation's key ("k1:"), for files that stay with one installation; a settings
    // import moves them over to the new key (RekeyFile).
    static std::string ScrambleWithKey(const std::string& password, const std::string& key);
    // Reads both forms; a keyed text needs the key it was scrambled under (else empty).
    static std::string UnscrambleWithKey(const std::string& scrambled, const std::string& key);
    // Every keyed "password" attribute of an XML file read under oldKey and written under newKey, the file
    // written whole to target. True also when there is no source file; false when it cannot be read or
    // written.
    static bool RekeyFile(const std::string& source, const std::string& oldKey, const std::string& target,
                          const std::string& newKey);
    // The key of the running installation (given to the library at start).
    static void SetInstallationKey(const std::string& key);
    static std::string InstallationKey();
};

} // namespace MeridLogic
