// A fixture that only carries a version resource (version_no_fixed.rc).
int main()
{
    return 0;
}
