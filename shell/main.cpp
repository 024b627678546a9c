// Placeholder entry until the terminal face lands.
int main() { return 0; }
