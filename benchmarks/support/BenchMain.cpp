// main() of the benchmark programs that need no application object.
#include "benchmarks/support/BenchMain.h"

int main(int argc, char** argv)
{
    return kvbench::Ausfuehren(argc, argv);
}
