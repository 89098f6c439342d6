// A fixture that only carries a version resource (version_driver.rc).
int main()
{
    return 0;
}
