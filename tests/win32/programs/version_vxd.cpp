// A fixture that only carries a version resource (version_vxd.rc).
int main()
{
    return 0;
}
