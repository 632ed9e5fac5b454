// Shared fixture setup for every test program: quiet console, a private data directory.
#include <gtest/gtest.h>
