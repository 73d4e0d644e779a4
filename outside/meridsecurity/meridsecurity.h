#pragma once

#include <cstddef>
#include <string>

#include <QByteArray>
#include <QImage>

// The security library: Base64, MD5 text and the QR-code cipher of access-control persons.
namespace MeridSecurity {

// Standard Base64 (RFC 4648 alphabet, '=' padding).
std::string Base64Encode(const unsigned char* data, size_t length);
// Decodes into out (at most outSize bytes). Returns the decoded length; 0 when the text is not Base64 or
// the result would not fit.
int Base64Decode(const char* text, size_t length, unsigned char* out, size_t outSize);

// The MD5 digest of the bytes as 32 lower-case hexadecimal digits.
std::string Md5Digest(const void* data, size_t length);

// Encrypts a QR text with a key derived from the card number. Returns the cipher text (Base64) and fills
// extra with the key check (the MD5 text of the card) that the reader needs to pick the key.
std::string QRCodeEncrypt(std::string text, std::string card, std::string& extra);
// Reverses QRCodeEncrypt; empty when the cipher text or the card does not fit.
std::string QRCodeDecrypt(const std::string& cipher, const std::string& card);

// The QR symbol of the bytes as a black-on-white square image, moduleSize pixels per module and a quiet
// zone of four modules. A null image when the text cannot be encoded.
QImage QRCodeImage(const QByteArray& text, int moduleSize = 4);

} // namespace MeridSecurity
