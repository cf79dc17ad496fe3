#include "sys/standard_streams.h"

// POSIX streams are bytes already, and a terminal shows UTF-8 as its locale says.
void PrepareStandardStreams() {}
