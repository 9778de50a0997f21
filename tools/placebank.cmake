# Lays the sample bank beside the program where no bank is there yet.
#
#   cmake -DSAMPLE=built.mdb -DBANK=bin/Data/sys.mdb -DRECORD=file
#         "-DSOURCES=a.bank;b.bank" -P placebank.cmake
#
# The bank beside the program is the candidate's: the essence flags, the
# wrong-answer log and the study history are written into it. So a bank that
# is there, whatever it is (a file, a folder, a link), is never written,
# replaced or touched. When the sample's sources have changed since the bank
# in place was laid (or since the last notice), one line names both files and
# says how to take the new sample; RECORD keeps the digest of those sources so
# that the line comes once per change, not on every build.
cmake_minimum_required(VERSION 3.21)

foreach(name SAMPLE BANK RECORD SOURCES)
  if(NOT DEFINED ${name})
    message(FATAL_ERROR "placebank.cmake: -D${name}=... is missing")
  endif()
endforeach()

set(digests "")
foreach(source IN LISTS SOURCES)
  file(SHA256 "${source}" digest)
  string(APPEND digests "${digest}\n")
endforeach()
string(SHA256 sources_digest "${digests}")

# The bank in place stays as it is; only the record of the sources changes.
function(keep_bank_in_place)
  set(recorded "")
  if(EXISTS "${RECORD}")
    file(READ "${RECORD}" recorded)
  endif()
  if(NOT recorded STREQUAL sources_digest)
    message(NOTICE "Kept the bank in place, ${BANK}, with the candidate's records; the sample bank of the "
                   "current sources is ${SAMPLE}: to take it, remove ${BANK} and build again.")
    file(WRITE "${RECORD}" "${sources_digest}")
  endif()
endfunction()

if(EXISTS "${BANK}" OR IS_SYMLINK "${BANK}")
  keep_bank_in_place()
  return()
endif()

# Copied under another name in the same folder and renamed when whole, so a
# build stopped halfway never leaves a part of a bank where the program looks.
get_filename_component(folder "${BANK}" DIRECTORY)
file(MAKE_DIRECTORY "${folder}")
set(partial "${BANK}.partial")
file(REMOVE "${partial}")
file(COPY_FILE "${SAMPLE}" "${partial}" RESULT failure)
if(failure)
  file(REMOVE "${partial}")
  message(FATAL_ERROR "Could not copy the sample bank ${SAMPLE} to ${folder}: ${failure}")
endif()
# The rename never replaces a bank: one this step may not read, which EXISTS
# does not see, or one that appeared meanwhile. CMake may rename by linking
# the new name, which leaves the partial name as well.
file(RENAME "${partial}" "${BANK}" RESULT failure NO_REPLACE)
file(REMOVE "${partial}")
if(failure STREQUAL "NO_REPLACE")
  keep_bank_in_place()
elseif(failure)
  message(FATAL_ERROR "Could not place the sample bank at ${BANK}: ${failure}")
else()
  file(WRITE "${RECORD}" "${sources_digest}")
endif()
