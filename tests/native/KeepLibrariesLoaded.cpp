// The GL, X and sound libraries load more libraries (drivers, extensions) and unload them again
// when a window or device closes. Memory such a library keeps is then reported as leaked from a
// nameless place, which no suppression can match. This program never unloads a library: what
// they keep stays reachable, and anything the leak checker still finds is named.
extern "C" int dlclose(void* /*handle*/) { return 0; }
