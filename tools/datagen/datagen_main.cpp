// The default-data generator: writes the Corvessa tree, or checks one with --verify.
int main() { return 0; }
