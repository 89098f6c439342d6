// Test fixture: a program whose only purpose is its version resource 2.0.
int main()
{
    return 0;
}
