// Why the player could not play a song, from its whole stream: the album rules' song rule
// (tools/album/lib/mp3check.js, songFault) for the tests' song check, held to the same table of
// cases (tests/unit/mpegFixtures.json, songFault), word for word.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

std::optional<std::string> songFault(const std::uint8_t* bytes, std::size_t size);
