#pragma once

#include <QString>

#include <cstdint>

// The program's string table: the text of a string resource by id, empty for an unknown id.
QString loadString(std::int32_t id);
