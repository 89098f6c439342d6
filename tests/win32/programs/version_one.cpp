// Test fixture: a program whose only purpose is its version resource 1.0.
int main()
{
    return 0;
}
