/* Loaded by the library loader's tests: one function to find, nothing else. */
int orvaTestLibraryAnswer(void);

int orvaTestLibraryAnswer(void)
{
    return 42;
}
