/*
 * Loads a Python extension module the way CPython on Windows does, calls its
 * init function once and unloads it again:
 *
 *   wine64 load_check.exe PATH\_data_visualizer.pyd _data_visualizer
 *
 * Run beside a stub python3.dll (tools/portable/build.py writes one): every
 * name the module imports exists there, and the only one that does anything
 * is PyModuleDef_Init, which hands the module's definition back as a real
 * interpreter does before it builds the module from it. So the check shows
 * that Windows finds every import, runs the module's start-up code (the C++
 * runtime's and ours) and its init function, and unloads it; no Python code
 * runs. Exit status 0 when all of that worked.
 *
 * Every import is also looked up again in the DLL it names: Windows refuses
 * to load a module with a missing import, but wine loads it and only fails
 * when the missing function is called, so the loader checks it itself.
 */
#include <stddef.h>
#include <stdio.h>
#include <string.h>
#include <windows.h>

/* The start of PyModuleDef on a release build of 64-bit CPython: the head of
 * every object, the three fields of PyModuleDef_Base, then the name. */
struct module_definition_start {
    ptrdiff_t ob_refcnt;
    void *ob_type;
    void *m_init;
    ptrdiff_t m_index;
    void *m_copy;
    const char *m_name;
};

typedef struct module_definition_start *(*init_function)(void);

/* How many of the module's imports are not what their DLL exports under
 * that name; each is reported. */
static int unresolved_imports(HMODULE module) {
    const BYTE *base = (const BYTE *)module;
    const IMAGE_NT_HEADERS *headers = (const IMAGE_NT_HEADERS *)(base + ((const IMAGE_DOS_HEADER *)base)->e_lfanew);
    const IMAGE_DATA_DIRECTORY *directory = &headers->OptionalHeader.DataDirectory[IMAGE_DIRECTORY_ENTRY_IMPORT];
    int unresolved = 0;
    if (directory->Size == 0) {
        return 0;
    }
    for (const IMAGE_IMPORT_DESCRIPTOR *library = (const IMAGE_IMPORT_DESCRIPTOR *)(base + directory->VirtualAddress);
         library->Name != 0; ++library) {
        const char *library_name = (const char *)(base + library->Name);
        HMODULE exporter = GetModuleHandleA(library_name);
        const IMAGE_THUNK_DATA *names = (const IMAGE_THUNK_DATA *)(base + library->OriginalFirstThunk);
        const IMAGE_THUNK_DATA *bound = (const IMAGE_THUNK_DATA *)(base + library->FirstThunk);
        for (; names->u1.AddressOfData != 0; ++names, ++bound) {
            if (IMAGE_SNAP_BY_ORDINAL(names->u1.Ordinal)) {
                continue;
            }
            const char *name = (const char *)((const IMAGE_IMPORT_BY_NAME *)(base + names->u1.AddressOfData))->Name;
            FARPROC expected = exporter ? GetProcAddress(exporter, name) : NULL;
            if (expected == NULL || (ULONG_PTR)expected != (ULONG_PTR)bound->u1.Function) {
                fprintf(stderr, "load_check: import %s of %s is not resolved\n", name, library_name);
                ++unresolved;
            }
        }
    }
    return unresolved;
}

int main(int argc, char **argv) {
    if (argc != 3) {
        fprintf(stderr, "usage: load_check PATH_TO_PYD MODULE_NAME\n");
        return 2;
    }
    char path[MAX_PATH];
    if (GetFullPathNameA(argv[1], MAX_PATH, path, NULL) == 0) {
        fprintf(stderr, "load_check: no full path for %s (error %lu)\n", argv[1], GetLastError());
        return 1;
    }
    /* CPython's own flags: the DLL's directory and the system's, not PATH. */
    HMODULE module = LoadLibraryExA(path, NULL, LOAD_LIBRARY_SEARCH_DEFAULT_DIRS | LOAD_LIBRARY_SEARCH_DLL_LOAD_DIR);
    if (module == NULL) {
        fprintf(stderr, "load_check: LoadLibraryEx(%s) failed (error %lu)\n", path, GetLastError());
        return 1;
    }
    int unresolved = unresolved_imports(module);
    if (unresolved != 0) {
        fprintf(stderr, "load_check: %d imports of %s are not resolved\n", unresolved, path);
        return 1;
    }
    char init_name[256];
    snprintf(init_name, sizeof init_name, "PyInit_%s", argv[2]);
    init_function init = (init_function)(void (*)(void))GetProcAddress(module, init_name);
    if (init == NULL) {
        fprintf(stderr, "load_check: %s does not export %s (error %lu)\n", path, init_name, GetLastError());
        return 1;
    }
    struct module_definition_start *definition = init();
    if (definition == NULL || definition->m_name == NULL || strcmp(definition->m_name, argv[2]) != 0) {
        fprintf(stderr, "load_check: %s did not return the definition of module %s\n", init_name, argv[2]);
        return 1;
    }
    if (!FreeLibrary(module)) {
        fprintf(stderr, "load_check: FreeLibrary failed (error %lu)\n", GetLastError());
        return 1;
    }
    printf("load_check: loaded %s, %s returned the definition of module %s, unloaded\n", path, init_name, argv[2]);
    return 0;
}
