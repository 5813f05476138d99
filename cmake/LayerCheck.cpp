// Linked with one module's whole archive and only what the module declares it depends on; the
// build of this program is the check, running it does nothing.
int main() { return 0; }
