// The words a shell completes on tromek's command line, taken from the definition the parser
// uses and from the field tables that `tromek set --help` lists, so that they cannot drift.
#pragma once

#include <string>

// The bash functions _tromek_words (the commands, each one's long options, set's keys and a
// unit's fields) and _tromek_values (the values a key takes by name), for the completion
// script to call.
std::string BashCompletionWords();
