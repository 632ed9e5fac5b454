#include "engine/core/Application.h"
#include <cstdio>
int main() { std::printf("pawbridge %s\n", engine::Application::version()); }
