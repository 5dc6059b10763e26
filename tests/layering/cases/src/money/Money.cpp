// Gives the constant 2, without input or shared state.
int moneyValue()
{
    return 2;
}
