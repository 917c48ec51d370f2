# SPDX-License-Identifier: MIT
# Runs solve-bench and compares its output, without the timing column, with an expected file.
#   cmake [-DEMULATOR=<runner>] -DBENCH=<solve-bench> ["-DOPTIONS=<options>"] -DINPUT=<puzzles>
#         -DEXPECTED=<file> -DEXPECT_RC=<status>
#         [-DEXPECT_STDERR=<regex>] -P check_solve_bench.cmake
# EMULATOR runs a cross-built bench (Wine); its CR LF line ends are read as LF. OPTIONS may hold
# several options, separated by spaces.
separate_arguments(options UNIX_COMMAND "${OPTIONS}")
execute_process(
  COMMAND ${EMULATOR} ${BENCH} --core ${options} ${INPUT}
  OUTPUT_VARIABLE out
  ERROR_VARIABLE err
  RESULT_VARIABLE rc)
if(NOT rc STREQUAL EXPECT_RC)
  message(FATAL_ERROR "exit status ${rc}, expected ${EXPECT_RC}\n${err}")
endif()
if(DEFINED EXPECT_STDERR AND NOT err MATCHES "${EXPECT_STDERR}")
  message(FATAL_ERROR "stderr does not match '${EXPECT_STDERR}':\n${err}")
endif()
string(REPLACE "\r\n" "\n" out "${out}")
string(REPLACE "\r\n" "\n" err "${err}")
string(REGEX REPLACE "\t[0-9]+\\.[0-9][0-9]\n" "\n" got "${out}")
file(READ ${EXPECTED} want)
if(NOT got STREQUAL want)
  message(FATAL_ERROR "output differs from ${EXPECTED}:\n${out}")
endif()
