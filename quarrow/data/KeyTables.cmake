# Key tables of the utility library's data cipher, a build setting.
#
# Empty QUARROW_KEY_FILE: the development default of data/KeyDevelopmentDefault.h. Otherwise the
# named file holds four lines (hex bytes, odd multipliers from 1 to 255):
#   key = <64 hex digits>
#   vector = <32 hex digits>
#   keyMultiplier = <odd number>
#   vectorMultiplier = <odd number>
# The values go only into a generated header of the build tree; nothing here prints them.
set(QUARROW_KEY_FILE "" CACHE FILEPATH "Key tables of the Quarrow data cipher (empty: development default)")

if(QUARROW_KEY_FILE)
  if(NOT EXISTS "${QUARROW_KEY_FILE}")
    message(FATAL_ERROR "QUARROW_KEY_FILE does not exist")
  endif()
  set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS "${QUARROW_KEY_FILE}")
  file(READ "${QUARROW_KEY_FILE}" _qk_text)

  function(_quarrow_key_bytes out name digits)
    if(NOT _qk_text MATCHES "(^|\n)[ \t]*${name}[ \t]*=[ \t]*([0-9A-Fa-f]+)")
      message(FATAL_ERROR "QUARROW_KEY_FILE: missing ${name}")
    endif()
    set(hex "${CMAKE_MATCH_2}")
    string(LENGTH "${hex}" len)
    if(NOT len EQUAL digits)
      message(FATAL_ERROR "QUARROW_KEY_FILE: ${name} needs ${digits} hex digits")
    endif()
    string(REGEX REPLACE "([0-9A-Fa-f][0-9A-Fa-f])" "0x\\1, " bytes "${hex}")
    set(${out} "${bytes}" PARENT_SCOPE)
  endfunction()

  function(_quarrow_key_multiplier out name)
    if(NOT _qk_text MATCHES "(^|\n)[ \t]*${name}[ \t]*=[ \t]*([0-9]+)")
      message(FATAL_ERROR "QUARROW_KEY_FILE: missing ${name}")
    endif()
    set(m "${CMAKE_MATCH_2}")
    math(EXPR odd "${m} % 2")
    if(m GREATER 255 OR NOT odd EQUAL 1)
      message(FATAL_ERROR "QUARROW_KEY_FILE: ${name} must be odd and at most 255")
    endif()
    set(${out} "${m}" PARENT_SCOPE)
  endfunction()

  _quarrow_key_bytes(QUARROW_KEY_BYTES key 64)
  _quarrow_key_bytes(QUARROW_VECTOR_BYTES vector 32)
  _quarrow_key_multiplier(QUARROW_KEY_MULTIPLIER keyMultiplier)
  _quarrow_key_multiplier(QUARROW_VECTOR_MULTIPLIER vectorMultiplier)

  set(_qk_header "${CMAKE_CURRENT_BINARY_DIR}/generated/QuarrowKeyTables.h")
  file(CONFIGURE OUTPUT "${_qk_header}" CONTENT [=[
#pragma once
// Generated from the QUARROW_KEY_FILE build setting; do not commit.
#include <array>
#include <cstdint>
namespace Quarrow::key_tables {
inline constexpr bool isDevelopmentDefault = false;
inline constexpr std::array<uint8_t, 32> key = {@QUARROW_KEY_BYTES@};
inline constexpr std::array<uint8_t, 16> vector = {@QUARROW_VECTOR_BYTES@};
inline constexpr uint8_t keyMultiplier = @QUARROW_KEY_MULTIPLIER@;
inline constexpr uint8_t vectorMultiplier = @QUARROW_VECTOR_MULTIPLIER@;
}  // namespace Quarrow::key_tables
]=] @ONLY)
  file(CHMOD "${_qk_header}" PERMISSIONS OWNER_READ OWNER_WRITE)
  set_source_files_properties("${CMAKE_CURRENT_SOURCE_DIR}/data/Key.cpp" PROPERTIES
    COMPILE_DEFINITIONS "QUARROW_KEY_TABLES_HEADER=\"${_qk_header}\""
    OBJECT_DEPENDS "${_qk_header}")
  message(STATUS "Quarrow: data cipher key tables from QUARROW_KEY_FILE")
else()
  message(STATUS "Quarrow: data cipher uses the DEVELOPMENT DEFAULT key tables")
endif()
