#include <cstdio>
int main() { std::puts("busline " BUSLINE_VERSION); return 0; }
