// Second process for the store's multi-process tests.
int main() { return 0; }
