// Gives the constant 1, without input or shared state.
int baseValue()
{
    return 1;
}
