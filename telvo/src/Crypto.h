// Password hashing, message authentication and random bytes (libgcrypt).
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace telvo::crypto {

using Digest = std::array<uint8_t, 32>;

bool initialize();
bool pbkdf2Sha256(const std::string& password, const std::vector<uint8_t>& salt,
                  unsigned iterations, Digest& out);
Digest hmacSha256(const uint8_t* key, size_t keySize, const uint8_t* data, size_t size);
void randomBytes(uint8_t* out, size_t size);
bool equalConstantTime(const uint8_t* a, const uint8_t* b, size_t size);

// The key a device login is made with: derived from the device user and
// password, so the library keeps no device password in the clear. The
// devices derive the same key (see PROTOCOL.md).
constexpr unsigned kDeviceKeyIterations = 10000;
Digest deviceLoginKey(const std::string& user, const std::string& password);

} // namespace telvo::crypto
