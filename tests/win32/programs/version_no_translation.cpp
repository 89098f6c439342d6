// A fixture that only carries a version resource (version_no_translation.rc).
int main()
{
    return 0;
}
